#include "core/TrialStage.h"

#include <algorithm>
#include <iterator>

namespace CodeBase::Trials {

std::vector<std::string> TrialStage::Parts() const
{
    std::vector<std::string> parts;
    std::copy_if(
        _parts.begin(), _parts.end(), std::back_inserter(parts), [](const std::string& p) { return !p.empty(); });
    return parts;
}

} // namespace CodeBase::Trials
