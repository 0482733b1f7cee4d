/*
 * Prepares a race and shows the home screen in front of it. Mode, model list, clock and progress
 * are reset first, through services that need no scene; only then are the scene managers looked up
 * and started. Scores, world and messages are set up before the home screen is entered, and the
 * camera, replay and review prompt follow.
 */
#include "game/GameLoopState.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "game/FlowTrace.h"
#include "game/IGameFactory.h"
#include "game/Managers.h"
#include "platform/IInAppReviewService.h"
#include "core/IGameProgressService.h"
#include "race/IRaceModeService.h"
#include "race/IRaceReplay.h"
#include "ui/HomeScreenState.h"

namespace CodeBase::Infrastructure::States {

GameLoopState::GameLoopState(Factory::IGameFactory& gameFactory, Race::IGameProgressService& gameProgress,
    Platform::IInAppReviewService& review, Race::IRaceReplay& raceReplay, Race::IRaceModeService& raceModes,
    Engine::Time& time)
    : _gameFactory(gameFactory)
    , _gameProgress(gameProgress)
    , _review(review)
    , _raceReplay(raceReplay)
    , _raceModes(raceModes)
    , _time(time)
{
}

void GameLoopState::Enter()
{
    FlowTrace::Entered("GameLoopState");
    _raceModes.SelectDefault();
    _gameFactory.ResetModelsInRace();
    _time.timeScale = GameplayTimeScale;
    _time.fixedDeltaTime = GameplayFixedStep;
    _gameProgress.Reset();

    // The scene managers exist once the gameplay scene's root has published
    // them; without them there is no race to build.
    ScoreManager* score = Managers::Score();
    WorldManager* world = Managers::World();
    MessageManager* messages = Managers::Messages();
    UIManager* ui = Managers::UI();
    CameraManager* camera = Managers::Cam();
    // All five are checked before the first is used, so a scene with only some of them is not left
    // half started. The resets above have already taken effect by then.
    if (!score || !world || !messages || !ui || !camera) {
        Engine::Log::Error("Flow", "The game loop has no gameplay scene to run in");
        return;
    }
    score->Init();
    world->Initialize();
    messages->Init();
    ui->Enter<UI::HomeScreenState>();
    camera->ToStartVcam();
    _raceReplay.Initialize();
    // Only loads the prompt; showing it is left to the end of the race, in GameOverState.
    if (_review.IsLevelToShow())
        _review.LoadPopup();
}

} // namespace CodeBase::Infrastructure::States
