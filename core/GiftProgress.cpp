/*
 * Raises the meter up to its cap, then notifies listeners.
 */
#include "core/GiftProgress.h"

#include <algorithm>

namespace CodeBase::Data {

void GiftProgress::AddPercent(int add, int limit)
{
    Percent = std::min(Percent + add, limit);
    Changed();
}

} // namespace CodeBase::Data
