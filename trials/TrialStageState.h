#pragma once

#include <functional>
#include <memory>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "core/IState.h"
#include "core/RemoteCarData.h"
#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/routine/RoutineFwd.h"
#include "engine/time/TimeFwd.h"
#include "race/CameraManager.h"
#include "race/ScoreManager.h"
#include "race/WorldManager.h"
#include "race/RaceFwd.h"
#include "core/TrialStage.h"
#include "trials/ITrialTaskHud.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialTaskDisplay.h"
#include "trials/TrialsFwd.h"
#include "ui/MessageManager.h"

namespace CodeBase::Infrastructure::Factory {
class IGameFactory;
}

namespace CodeBase::Trials {

// The game state of one trial stage run, entered with its ticket:
//
//     Enter(ticket)   the lent car, the trial race mode, the stage's track, cars
//                     and rivals built, the run begun; then the briefing, or for a
//                     restart (and while the game has no briefing screen) the race
//                     starts one frame later with its countdown
//     ... countdown over: the run reports its start, the task display shows ...
//     race end -> the game-over state -> TrialMode: the run records the result
//     Exit()          the player's own car back
//
// A ticket that names no stage, a stage with no track parts, a stage track
// that cannot be built, or one on which a goal finds no rivals, zones or
// gates logs a line and goes back to the game loop, so the player is never
// left on no screen nor in a race that cannot be passed.
class TrialStageState final : public Infrastructure::States::IStatePayloaded<TrialStageTicket> {
public:
    static constexpr float RaceTimeScale = 1.35f;
    static constexpr float RaceFixedDeltaTime = 0.02f;

    // What the state needs of the gameplay scene and the composition root;
    // every member may be left empty (tests).
    struct Scene {
        std::function<WorldManager*()> World;
        std::function<ScoreManager*()> Score;
        std::function<MessageManager*()> Messages;
        std::function<CameraManager*()> Camera;
        // The models taken in the race start again with the race car's.
        std::function<void()> ResetModelsInRace;
        // Shows the briefing, whose OK calls the given start; empty: the race
        // starts one frame after entering.
        std::function<void(std::function<void()> start)> ShowBriefing;
        // Shows the stage's result once it is recorded; also where a stage
        // that cannot be run goes.
        std::function<void()> ShowResult;
        std::function<void()> BackToLoop;
        // The in-race task display of a style (Cards or Panel), made on first
        // need; null while the game has none.
        std::function<ITrialTaskHud*(TrialTaskHudStyle style)> TaskHud;
        // Makes a template under the race HUD (the trick hints), or null.
        std::function<Engine::Object*(const std::string& path)> CreateHudObject;
        // A random rival's look (motorbike rivals get a car look for a stage).
        std::function<Data::RemoteCarData()> RandomCarLook;
        Engine::Random* Random = nullptr;
        Engine::Time* Time = nullptr;
    };

    TrialStageState(Infrastructure::ICoroutineRunner& runner, Infrastructure::Factory::IGameFactory& gameFactory,
        Race::IGameProgressService& gameProgress, Race::IRaceReplay& raceReplay, Race::IRaceModeService& raceModes,
        ITrialsService& trials, Race::IScoreProcessor& scoreProcessor, Race::IRaceCarService& raceCar,
        Scene scene);
    ~TrialStageState() override;

    void Enter(TrialStageTicket ticket) override;
    void Exit() override;

    TrialRun& Run() { return *_run; }
    TrialMode& Mode() { return *_trialMode; }

private:
    void Refuse(const std::string& line);
    void StartRace();
    void OnCountdownFinished();
    static Engine::Routine StartNextFrame(TrialStageState* self);

    Infrastructure::ICoroutineRunner& _runner;
    Race::IGameProgressService& _gameProgress;
    Race::IRaceReplay& _raceReplay;
    Race::IRaceModeService& _raceModes;
    ITrialsService& _trials;
    Race::IRaceCarService& _raceCar;
    Scene _scene;
    std::unique_ptr<TrialRun> _run;
    std::unique_ptr<TrialMode> _trialMode;
    TrialTaskDisplay _display;
    Engine::SubscriptionBag _raceEvents;
    bool _lent = false;
};

} // namespace CodeBase::Trials
