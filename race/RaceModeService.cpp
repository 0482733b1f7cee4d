/*
 * Switches the current race mode, calling Exit on the old one first, even when the same mode is
 * selected again.
 */
#include "race/RaceModeService.h"

namespace CodeBase::Race {

RaceModeService::RaceModeService(IRaceMode& defaultMode)
    : _default(defaultMode)
    , _current(&defaultMode)
{
}

void RaceModeService::Select(IRaceMode& mode)
{
    _current->Exit();
    _current = &mode;
}

} // namespace CodeBase::Race
