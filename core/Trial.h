#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CarData.h"
#include "core/CarModelId.h"
#include "core/SpoilerId.h"
#include "core/TrialStage.h"
#include "engine/math/Color.h"

namespace CodeBase::Trials {

// The body kit and spoiler of a trial's lent car.
struct TrialCarSetup {
    int _bodyId = 0;
    Data::SpoilerId _spoiler = Data::SpoilerId::None;

    // A new car of that model (the record's model constructor) with this body
    // kit and spoiler. The lent car is never added to the player's cars.
    Data::CarData CreateCarData(Data::CarModelId modelId) const;
};

// One authored trial: its card, its cars and its stages in play order.
struct Trial {
    static constexpr int NotFoundIndex = -1;
    static constexpr Engine::Color DefaultCardColor{0.086f, 0.451f, 0.835f, 1.0f};

    std::string _id;
    std::string _title; // fallback title when the tables lack its key
    std::string _icon; // sprite
    Engine::Color _cardColor = DefaultCardColor;
    std::string _environment; // scenery template of every stage
    std::optional<Data::CarModelId> _raceCar; // lent for every stage; none: the player's own car
    TrialCarSetup _raceCarSetup;
    std::optional<Data::CarModelId> _rewardCar; // granted when the completed trial is claimed
    std::string _rewardIcon; // sprite; empty: the reward car's icon
    std::vector<TrialStage> _stages;

    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    const std::string& Environment() const { return _environment; }
    bool HasRaceCar() const { return _raceCar.has_value(); }
    bool HasRewardCar() const { return _rewardCar.has_value(); }
    const std::optional<Data::CarModelId>& RaceCar() const { return _raceCar; }
    const std::optional<Data::CarModelId>& RewardCar() const { return _rewardCar; }
    const std::vector<TrialStage>& Stages() const { return _stages; }
    // The stage at index, or null outside 0 .. count - 1.
    const TrialStage* StageAt(int index) const;
    // Index of the first stage with that id, or NotFoundIndex.
    int IndexOf(const std::string& stageId) const;
    const TrialStage* StageFor(const std::string& stageId) const { return StageAt(IndexOf(stageId)); }
    // The reward car, then each stage's bonus car in stage order; unset ones
    // left out.
    std::vector<Data::CarModelId> RewardCars() const;
    // The lent car's record; throws std::logic_error without a race car.
    Data::CarData CreateRaceCarData() const;
};

} // namespace CodeBase::Trials
