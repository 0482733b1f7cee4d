/*
 * Looks up a trial's stages and builds the car it lends. The header's StageFor passes IndexOf's
 * result straight to StageAt, so an unknown id becomes -1 and then null, with no check between
 * them.
 */
#include "core/Trial.h"

#include <algorithm>
#include <stdexcept>

namespace CodeBase::Trials {

Data::CarData TrialCarSetup::CreateCarData(Data::CarModelId modelId) const
{
    Data::CarData car(modelId);
    car.BodyId = _bodyId;
    car.SpoilerId = _spoiler;
    return car;
}

const TrialStage* Trial::StageAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_stages.size()))
        return nullptr;
    // Points into _stages, so it goes stale once that vector reallocates.
    return &_stages[static_cast<std::size_t>(index)];
}

int Trial::IndexOf(const std::string& stageId) const
{
    const auto found
        = std::find_if(_stages.begin(), _stages.end(), [&stageId](const TrialStage& s) { return s._id == stageId; });
    return found == _stages.end() ? NotFoundIndex : static_cast<int>(found - _stages.begin());
}

std::vector<Data::CarModelId> Trial::RewardCars() const
{
    std::vector<Data::CarModelId> cars;
    if (_rewardCar)
        cars.push_back(*_rewardCar);
    // Duplicates stay: a model that is both reward and bonus appears twice.
    for (const TrialStage& stage : _stages) {
        if (stage._bonusCar)
            cars.push_back(*stage._bonusCar);
    }
    return cars;
}

Data::CarData Trial::CreateRaceCarData() const
{
    // Dereferencing an empty optional is undefined, so this must come first.
    if (!_raceCar)
        throw std::logic_error("Trial '" + _id + "' lends no car");
    return _raceCarSetup.CreateCarData(*_raceCar);
}

} // namespace CodeBase::Trials
