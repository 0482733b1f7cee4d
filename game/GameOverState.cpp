/*
 * Closes a race: input goes off, the review prompt is offered, then the result is applied and
 * shown along one of two paths, and the player's statistics are reported last. A won and a lost
 * race differ in whether the result is applied before or after the analytics event. Saving waits
 * for Exit, after all of these have made their changes.
 */
#include "game/GameOverState.h"

#include "core/IPersistentProgressService.h"
#include "game/FlowTrace.h"
#include "game/Managers.h"
#include "platform/IAnalyticsService.h"
#include "platform/IInAppReviewService.h"
#include "platform/ISocialPlatformService.h"
#include "core/IGameProgressService.h"
#include "race/IRaceModeService.h"

namespace CodeBase::Infrastructure::States {

GameOverState::GameOverState(CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
    Race::IGameProgressService& gameProgress, Platform::IAnalyticsService& analytics,
    Platform::IInAppReviewService& review, Race::IRaceModeService& raceModes, Platform::ISocialPlatformService& social)
    : _progressService(progressService)
    , _gameProgress(gameProgress)
    , _analytics(analytics)
    , _review(review)
    , _raceModes(raceModes)
    , _social(social)
{
}

void GameOverState::Enter(bool levelCompleted)
{
    FlowTrace::Entered("GameOverState");
    if (PlayerInputManager* input = Managers::Input())
        input->Deactivate();
    // Read once, before the result is applied, so the review check and the chosen path go by the
    // same answer.
    const bool progressionReported = _raceModes.Current().Rules().ProgressionReported;
    // Before the result is applied, so the review service sees the level
    // just played (the one the game loop prepared the prompt for).
    if (progressionReported && _review.MetCondition(levelCompleted))
        _review.TryShowPopup();
    if (levelCompleted)
        LevelCompleted(progressionReported);
    else
        LevelFailed(progressionReported);
    _social.ReportPlayerStats();
}

void GameOverState::LevelCompleted(bool progressionReported)
{
    Race::IRaceMode& mode = _raceModes.Current();
    if (progressionReported) {
        // The event carries the level just completed; the screen is entered
        // before the win advances it.
        _analytics.NotifyLevelCompleted([&mode] { mode.ShowResultScreen(); });
        mode.ApplyRaceResults(true);
        return;
    }
    mode.ApplyRaceResults(true);
    mode.ShowResultScreen();
}

void GameOverState::LevelFailed(bool progressionReported)
{
    Race::IRaceMode& mode = _raceModes.Current();
    // Unlike a reported win, a loss is applied before the event is sent, so the screen opens on a
    // result already recorded.
    mode.ApplyRaceResults(false);
    if (!progressionReported) {
        mode.ShowFailScreen();
        return;
    }
    // The callback holds this state and the mode by reference, so both must still exist when the
    // analytics service runs it.
    _analytics.NotifyLevelFailed([this, &mode] {
        // A lost race that was still driven to the finish gets the result screen; one that ended
        // early gets the fail screen.
        if (_gameProgress.IsFinished())
            mode.ShowResultScreen();
        else
            mode.ShowFailScreen();
    });
}

void GameOverState::Exit()
{
    _progressService.Save();
}

} // namespace CodeBase::Infrastructure::States
