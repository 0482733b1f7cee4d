#include "core/Trial.h"

#include <algorithm>

namespace CodeBase::Trials {

const TrialStage* Trial::StageAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_stages.size()))
        return nullptr;
    return &_stages[static_cast<std::size_t>(index)];
}

int Trial::IndexOf(const std::string& stageId) const
{
    const auto found
        = std::find_if(_stages.begin(), _stages.end(), [&stageId](const TrialStage& s) { return s._id == stageId; });
    return found == _stages.end() ? NotFoundIndex : static_cast<int>(found - _stages.begin());
}

} // namespace CodeBase::Trials
