/*
 * Takes a stage ticket to a running race. Enter refuses a ticket it cannot run, selects the stage
 * and the trial mode, lends the car, builds the track, begins the run and subscribes to the race's
 * events; the race then starts from the briefing or one frame later. The end of the countdown
 * starts the run's own reporting and the task display, and Exit undoes the subscriptions, the
 * display and the loan.
 */
#include "trials/TrialStageState.h"

#include "core/ICoroutineRunner.h"
#include "core/IGameProgressService.h"
#include "core/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "race/CameraManager.h"
#include "race/IRaceCarService.h"
#include "race/IRaceModeService.h"
#include "race/IRaceReplay.h"
#include "race/ScoreManager.h"
#include "race/WorldManager.h"
#include "trials/ITrialsService.h"
#include "trials/TrialAnalytics.h"
#include "trials/TrialMode.h"
#include "trials/RivalCars.h"
#include "trials/TrialRun.h"
#include "trials/TrialTexts.h"
#include "trials/TrialTrackLocation.h"
#include "ui/MessageManager.h"

namespace CodeBase::Trials {

namespace {
constexpr std::string_view LogTag = "Trials";

// An unset getter and one that returns null look the same to the caller, which needs a single null
// check.
template <typename T> T* Get(const std::function<T*()>& getter)
{
    return getter ? getter() : nullptr;
}
} // namespace

// The initialisers depend on the members' declared order: the run's rival replacer reads the
// stored scene, and the mode takes a reference to the run, so scene, run and mode must stay in
// that order.
TrialStageState::TrialStageState(Infrastructure::ICoroutineRunner& runner, Infrastructure::Factory::IGameFactory&,
    Race::IGameProgressService& gameProgress, Race::IRaceReplay& raceReplay, Race::IRaceModeService& raceModes,
    ITrialsService& trials, Race::IScoreProcessor& scoreProcessor, Race::IRaceCarService& raceCar, Scene scene)
    : _runner(runner)
    , _gameProgress(gameProgress)
    , _raceReplay(raceReplay)
    , _raceModes(raceModes)
    , _trials(trials)
    , _raceCar(raceCar)
    , _scene(std::move(scene))
    , _run(std::make_unique<TrialRun>(trials, scoreProcessor, raceReplay,
          [cars = RivalCars(_scene.RandomCarLook)](
              const std::vector<Race::RivalBrain*>& rivals) { cars.ReplaceBikes(rivals); }))
    , _trialMode(std::make_unique<TrialMode>(*_run, [this] {
        if (_scene.ShowResult)
            _scene.ShowResult();
    }))
    , _display([this](TrialTaskHudStyle style) { return _scene.TaskHud ? _scene.TaskHud(style) : nullptr; })
{
}

// Defined here because the unique_ptr members need the complete run and mode types to delete them.
TrialStageState::~TrialStageState() = default;

// Only logs and asks for the way back; it does not stop Enter, so a caller has to return right
// after it.
void TrialStageState::Refuse(const std::string& line)
{
    Engine::Log::Error(LogTag, line);
    if (_scene.BackToLoop)
        _scene.BackToLoop();
}

void TrialStageState::Enter(TrialStageTicket ticket)
{
    Engine::Log::Info(Infrastructure::SceneLoader::TraceTag, "state: TrialStageState");
    const TrialStage* stage = ticket.Stage();
    if (!stage) {
        Refuse("Trial stage ticket names no stage"
            + (ticket.Trial ? " (trial '" + ticket.Trial->Id() + "', index " + std::to_string(ticket.StageIndex) + ")"
                            : std::string()));
        return;
    }
    // This check and the one above come before the stage is selected or a car lent, so there is
    // nothing to undo.
    if (stage->Parts().empty()) {
        Refuse("Trial stage '" + stage->Id() + "' has no track parts");
        return;
    }
    _display.Hide();
    _trials.SelectStage(ticket);
    // Selecting exits the current mode; a run of this mode still going is cancelled.
    _raceModes.Select(*_trialMode);
    if (ticket.Trial->HasRaceCar()) {
        _raceCar.Lend(ticket.Trial->CreateRaceCarData());
        // Remembered so that Exit gives the player's car back only after a loan. Refusals further
        // down leave the loan in place for Exit to end.
        _lent = true;
    }
    // After the lending, so the models taken in the race start with the lent one.
    if (_scene.ResetModelsInRace)
        _scene.ResetModelsInRace();
    if (_scene.Time) {
        _scene.Time->timeScale = RaceTimeScale;
        _scene.Time->fixedDeltaTime = RaceFixedDeltaTime;
    }
    _gameProgress.Reset();

    WorldManager* world = Get(_scene.World);
    if (!world) {
        Refuse("Trial stage '" + stage->Id() + "' has no race world to run in");
        return;
    }
    if (ScoreManager* score = Get(_scene.Score))
        score->Init();
    TrialTrackLocation* location = _trials.LocationFor(ticket.Trial);
    // An exception from building the track becomes a refusal, which sends the player back instead
    // of leaving the state half entered.
    try {
        world->InitializeTrial(*location, TrialTrackLocation::LevelFor(ticket.StageIndex));
    } catch (const std::exception& error) {
        Refuse("Trial stage '" + stage->Id() + "' could not be built: " + error.what());
        return;
    }
    // Building can also finish without an exception and still lack a track or a player car, both
    // of which the run is given below.
    if (!world->Track() || !world->PlayerCar()) {
        Refuse("Trial stage '" + stage->Id() + "' could not be built");
        return;
    }
    if (MessageManager* messages = Get(_scene.Messages))
        messages->Init();
    if (CameraManager* camera = Get(_scene.Camera))
        camera->ToStartVcam();
    _raceReplay.Initialize();

    // The run gets its world, random source and HUD maker before Begin, which sets it going on the
    // track.
    _run->SetRaceWorld(world, _scene.Random);
    _run->SetHud(_scene.CreateHudObject);
    _run->Begin(ticket, world->Track(), world->PlayerCar(), world->Rivals());
    if (!_run->IsReady()) {
        // The goal said what it missed; a race that can never be passed is
        // not offered. Leaving selects the default mode, which ends the run.
        Refuse("Trial stage '" + stage->Id() + "' cannot be passed on its track: a goal lacks what it needs");
        return;
    }

    _display.Choose(_run->Tasks(), stage->TaskHud());

    // Cleared first, so entering again does not leave handlers from the last race. The new ones
    // are in place before the race starts, so the end of the countdown is not missed.
    _raceEvents.Clear();
    _raceEvents += world->CountdownFinished.Subscribe([this] { OnCountdownFinished(); });
    _raceEvents += world->GameEnded.Subscribe([this] { _display.RaceEnded(); });
    _raceEvents += _trials.Texts().LanguageChanged().Subscribe([this] { _display.RefreshTexts(); });
    Engine::Log::Info(LogTag,
        "Stage " + TrialAnalytics::StageName(ticket) + " of '" + ticket.Trial->Id() + "' built: "
            + std::to_string(_run->Tasks().size()) + " tasks, " + std::to_string(world->DriversNumber()) + " drivers");

    // A restart skips the briefing even when there is one. Otherwise the briefing holds the start
    // call, and the race waits until it is made.
    if (ticket.IsRestart || !_scene.ShowBriefing)
        _runner.StartCoroutine(StartNextFrame(this));
    else
        _scene.ShowBriefing([this] { StartRace(); });
}

// Holds a plain pointer across the wait, so the state must still exist on the next frame.
Engine::Routine TrialStageState::StartNextFrame(TrialStageState* self)
{
    co_await Engine::WaitForFrame{};
    self->StartRace();
}

void TrialStageState::StartRace()
{
    if (CameraManager* camera = Get(_scene.Camera))
        camera->ResetRaceCam();
    // The world is asked for again because this runs a frame or a whole briefing after Enter; with
    // none, nothing starts.
    if (WorldManager* world = Get(_scene.World))
        world->StartRace(false, true);
}

void TrialStageState::OnCountdownFinished()
{
    // The run hears of the start first, so the display comes up on tasks that already know of it.
    _run->ReportStart();
    _display.CountdownFinished();
}

void TrialStageState::Exit()
{
    _raceEvents.Clear();
    _display.Hide();
    if (_lent) {
        _raceCar.ReturnOwn();
        // Reset so that a second Exit does not return the car again.
        _lent = false;
    }
}

} // namespace CodeBase::Trials
