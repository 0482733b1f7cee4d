#pragma once

#include "core/IState.h"
#include "trials/TrialStageTicket.h"

namespace CodeBase::Infrastructure {
class ICoroutineRunner;
}
namespace CodeBase::Infrastructure::Factory {
class IGameFactory;
}
namespace CodeBase::Race {
class IGameProgressService;
class IRaceCarService;
class IRaceModeService;
class IRaceReplay;
class IScoreProcessor;
} // namespace CodeBase::Race

namespace CodeBase::Trials {

class ITrialsService;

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
