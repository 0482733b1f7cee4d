#pragma once

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure::States {

// The end of a race: input off, the review prompt where it is due, the
// result applied and shown in the order the mode's progression reporting
// asks for, the leaderboards told. Leaving saves the player record.
class GameOverState : public IStatePayloaded<bool> {
public:
    GameOverState(CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
        Race::IGameProgressService& gameProgress, Platform::IAnalyticsService& analytics,
        Platform::IInAppReviewService& review, Race::IRaceModeService& raceModes,
        Platform::ISocialPlatformService& social);

    void Enter(bool levelCompleted) override;
    void Exit() override;

private:
    void LevelCompleted(bool progressionReported);
    void LevelFailed(bool progressionReported);

    CodeBase::Services::PersistentProgress::IPersistentProgressService& _progressService;
    Race::IGameProgressService& _gameProgress;
    Platform::IAnalyticsService& _analytics;
    Platform::IInAppReviewService& _review;
    Race::IRaceModeService& _raceModes;
    Platform::ISocialPlatformService& _social;
};

} // namespace CodeBase::Infrastructure::States
