/*
 * Finds a trial by linear search; the pointer refers into _trials and goes stale when that vector
 * reallocates.
 */
#include "core/TrialsCatalog.h"

#include <algorithm>

namespace CodeBase::Trials {

const Trial* TrialsCatalog::TrialFor(std::string_view trialId) const
{
    const auto found
        = std::find_if(_trials.begin(), _trials.end(), [trialId](const Trial& t) { return t._id == trialId; });
    return found == _trials.end() ? nullptr : &*found;
}

} // namespace CodeBase::Trials
