#pragma once

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "core/IState.h"
#include "race/RaceFwd.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Infrastructure::Factory {
class IGameFactory;
}

namespace CodeBase::Trials {

// The game state of one trial stage run. Trial stages are not playable yet
// (their tracks, goals and screens come with the trials): entering logs that
// and leaves the game where it is.
class TrialStageState final : public Infrastructure::States::IStatePayloaded<TrialStageTicket> {
public:
    TrialStageState(Infrastructure::ICoroutineRunner& runner, Infrastructure::Factory::IGameFactory& gameFactory,
        Race::IGameProgressService& gameProgress, Race::IRaceReplay& raceReplay, Race::IRaceModeService& raceModes,
        ITrialsService& trials, Race::IScoreProcessor& scoreProcessor, Race::IRaceCarService& raceCar);

    void Enter(TrialStageTicket ticket) override;
    void Exit() override { }

private:
    ITrialsService& _trials;
};

} // namespace CodeBase::Trials
