/*
 * Records a race step by step and plays it back through the same actors. Routines on the coroutine
 * runner do the work over many frames: CollectActors fills the actor list, Record advances the
 * frame counter that also stamps the actions, StopRecordingAfter clears the recording flag, and
 * Playback walks the stored steps and actions. They share the flags and counters of this class,
 * and each compares its session number after every wait, so a Reset ends it. Recording begins once
 * collection has finished and OnRaceStart was called, in either order.
 */
#include "race/RaceReplay.h"

#include <string>

#include "core/ICoroutineRunner.h"
#include "core/IGameProgressService.h"
#include "core/IPersistentProgressService.h"
#include "core/ISoundService.h"
#include "core/PlayerProgress.h"
#include "cars/IScoreProcessor.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "cars/FeverModeController.h"
#include "cars/OpponentElimination.h"
#include "race/CarReplayActor.h"
#include "race/CarSoundReplayActor.h"
#include "race/EliminationReplayObserver.h"
#include "race/FallReplay.h"
#include "race/FinishReplay.h"
#include "race/IReplayControl.h"
#include "race/IReplayable.h"
#include "race/ReplayAction.h"
#include "race/SimpleReplayActor.h"

namespace CodeBase::Race {

namespace {

constexpr const char* LogTag = "Replay";

} // namespace

RaceReplay::RaceReplay(Infrastructure::ICoroutineRunner& runner, IGameProgressService& gameProgress,
    UI::IUIFactory& uiFactory, Services::PersistentProgress::IPersistentProgressService& progressService,
    IScoreProcessor& scoreProcessor)
    : _runner(runner)
    , _gameProgress(gameProgress)
    , _uiFactory(uiFactory)
    , _progressService(progressService)
    , _scoreProcessor(scoreProcessor)
{
}

RaceReplay::~RaceReplay() = default;

void RaceReplay::Initialize()
{
    _enabled = false;
    // Without the memory for a whole race nothing happens at all, not even
    // the reset: such a device never has actors, recordings or a control.
    if (_systemMemoryMb <= MinSystemMemoryMb)
        return;
    Reset();
    const bool bonus = _isBonusTrack && _isBonusTrack();
    if (bonus || _progressService.Progress().LevelId < MinReplayLevel)
        return;
    _enabled = true;
    // The session number is read after Reset has raised it; read earlier, it would make the
    // routine end at its first check.
    _runner.StartCoroutine(CollectActors(this, _session));
}

void RaceReplay::Register(IReplayable& actor)
{
    // An actor found twice (the HUD's wheel under the search root as well)
    // still plays once per step.
    for (const Actor& known : _actors)
        if (known.actor == &actor)
            return;
    Actor entry;
    entry.actor = &actor;
    // Only a component can be followed by a handle. The flag tells an actor whose component has
    // died from one that never had a handle, since the handle is empty in both cases.
    if (auto* component = dynamic_cast<Engine::Component*>(&actor)) {
        entry.alive = Engine::MakeHandle(component);
        entry.component = true;
    }
    _actors.push_back(entry);
}

// Works in two passes a frame apart. The first gives every rigid body under the root an actor and
// adds the extra actors for fever and elimination; the second searches again and registers
// whatever actors it finds, those just added and those on objects without a body alike.
Engine::Routine RaceReplay::CollectActors(RaceReplay* self, int session)
{
    Engine::Object* root = self->_scene.searchRoot ? self->_scene.searchRoot() : nullptr;
    // The root is held by handle because it can be destroyed during the frames waited below; a
    // dead root skips the pass.
    Engine::Handle<Engine::Object> held = Engine::MakeHandle(root);
    co_await Engine::WaitForFrame{};
    if (self->_session != session)
        co_return;
    if (Engine::Object* live = held.Get()) {
        for (Engine::Rigidbody* body : live->GetComponentsInChildren<Engine::Rigidbody>(true)) {
            Engine::Object* object = body->GetObject();
            IReplayable* actor = object->GetComponent<IReplayable>();
            if (!actor) {
                if (object->CompareTag(Cars::Core::CarController::CarTag))
                    actor = &object->AddComponent<CarReplayActor>();
                else
                    actor = &object->AddComponent<SimpleReplayActor>();
            }
            // Runs for actors the object already carried as well as for those just added.
            actor->Initialize();
            // A car's fever (its boost flame and sound) is replayed beside its pose.
            if (object->CompareTag(Cars::Core::CarController::CarTag)
                && object->GetComponent<Cars::Core::FeverModeController>()
                && !object->GetComponent<CarSoundReplayActor>())
                object->AddComponent<CarSoundReplayActor>().Initialize();
            // An opponent's elimination is replayed as an action.
            if (auto* elimination = object->GetComponent<Cars::Core::OpponentElimination>())
                if (!object->GetComponent<EliminationReplayObserver>())
                    object->AddComponent<EliminationReplayObserver>().Construct(*self, *elimination);
        }
    }
    co_await Engine::WaitForFrame{};
    if (self->_session != session)
        co_return;
    if (Engine::Object* live = held.Get()) {
        for (IReplayable* actor : live->GetComponentsInChildren<IReplayable>(true))
            self->Register(*actor);
        const auto cars = live->GetComponentsInChildren<CarReplayActor>(true);
        for (CarReplayActor* car : cars)
            car->SetMultiCarRace(cars.size() > 1);
    }
    if (IReplayable* wheel = self->_scene.steeringWheel ? self->_scene.steeringWheel() : nullptr)
        self->Register(*wheel);
    self->_isInitialized = true;
    // A race that started during collection left only its flag behind. The call is repeated here,
    // now that recording can begin.
    if (self->_isRaceStarted)
        self->OnRaceStart();
}

void RaceReplay::OnRaceStart()
{
    // Set before the check, so that CollectActors learns of a start that came too early. The check
    // also keeps a second call from starting another Record routine, which would store and count
    // each step twice.
    _isRaceStarted = true;
    if (!_isInitialized || _isRecording)
        return;
    _isRecording = true;
    _runner.StartCoroutine(Record(this, _session));
}

Engine::Routine RaceReplay::Record(RaceReplay* self, int session)
{
    // Actors registered once recording runs were never sampled from the
    // start; only the first n are recorded, and played back.
    const std::size_t count = self->_actors.size();
    while (self->_isRecording) {
        co_await Engine::WaitForFixedStep{};
        if (self->_session != session)
            co_return;
        // The flag is read again after the wait because StopRecordingAfter can clear it meanwhile;
        // no step is stored after that.
        if (!self->_isRecording)
            break;
        if (self->_frame >= self->_maxFrames) {
            if (!self->_capLogged) {
                self->_capLogged = true;
                Engine::Log::Warning(LogTag,
                    "The race passed " + std::to_string(self->_maxFrames)
                        + " recorded steps; the replay keeps those and drops the rest of the race");
            }
            // Past the cap the loop idles instead of ending, so the control still appears only
            // after the stop that OnRaceEnd schedules, not in the middle of the race.
            continue;
        }
        for (std::size_t i = 0; i < count && i < self->_actors.size(); ++i)
            if (IReplayable* actor = self->_actors[i].Get())
                actor->RecordState();
        // Raised after the actors have stored, so the counter is both the number of stored steps
        // and the index of the next. After steps 0 to 9 it is 10, and an action recorded now
        // carries 10 and plays together with step 10.
        ++self->_frame;
    }
    // Reached only when recording stopped within its own session. A reset leaves through the
    // return above, so an abandoned race gets no control.
    self->CreateControl();
}

void RaceReplay::PushAction(std::unique_ptr<IReplayAction> action)
{
    // At the cap the counter stands still at _maxFrames while playback ends one step earlier. With
    // a cap of 3 the steps are 0, 1 and 2, and an action stamped 3 would never be reached.
    if (!_isRecording || _frame >= _maxFrames)
        return;
    _actions.push_back(std::move(action));
}

void RaceReplay::RecordAction(std::function<void()> action)
{
    if (action)
        PushAction(std::make_unique<ReplayAction>(std::move(action), _frame));
}

void RaceReplay::OnRaceEnd()
{
    if (!_isRecording)
        return;
    // Read once, so that the action pushed and the delay before the stop agree on how the race
    // ended.
    const bool finished = _gameProgress.IsFinished();
    if (finished)
        PushAction(std::make_unique<FinishReplay>(_frame, _soundService, _musicPresenter, _scene));
    else
        PushAction(std::make_unique<FallReplay>(_frame, _soundService, _scene));
    // Pushed after the finish or fall action with the same frame number, so playback runs it
    // second. The loop inside walks the actors at playback time and skips those destroyed since.
    RecordAction([this] {
        for (const Actor& entry : _actors)
            if (IReplayable* actor = entry.Get())
                actor->OnEndRace();
    });
    _runner.StartCoroutine(StopRecordingAfter(this, _session, finished ? StopAfterFinish : StopAfterFall));
}

Engine::Routine RaceReplay::StopRecordingAfter(RaceReplay* self, int session, float seconds)
{
    co_await Engine::WaitForSeconds(seconds);
    if (self->_session == session)
        self->_isRecording = false;
}

void RaceReplay::CreateControl()
{
    // A live control is kept. A handle whose object was destroyed reads as null, and a new control
    // is then made.
    if (_control.Get() || !_scene.createControl)
        return;
    _control = Engine::MakeHandle(_scene.createControl(*this));
}

// Null both without a control object and when that object carries no IReplayControl, so callers
// test the result.
IReplayControl* RaceReplay::Control() const
{
    Engine::Object* object = _control.Get();
    return object ? object->GetComponent<IReplayControl>() : nullptr;
}

void RaceReplay::Replay()
{
    // A control pressed twice, or during a recording, starts nothing new.
    if (_inPlayback || _isRecording || !_isInitialized)
        return;
    if (IReplayControl* control = Control())
        control->SwitchToStopReplay();
    if (_scene.enterReplayScreen)
        _scene.enterReplayScreen();
    for (const Actor& entry : _actors)
        if (IReplayable* actor = entry.Get())
            actor->StartReplay();
    // StopReplay clears _isPlaying at once, while _inPlayback stays set until the routine has
    // finished. The second flag is what keeps Replay from starting another playback in between.
    _isPlaying = true;
    _inPlayback = true;
    _gameProgress.OnReplayWatched();
    _scoreProcessor.ResetEliminatedOpponents();
    // Touch steering stays off until Playback ends, or until Reset cuts it short.
    if (_scene.touchInput)
        _scene.touchInput(false);
    if (_scene.enableScoreReplayMode)
        _scene.enableScoreReplayMode();
    _runner.StartCoroutine(Playback(this, _session));
}

// Shows the start camera, blends to the race camera while the track is restored, then runs the
// stored steps at the pace of physics, and at the end undoes what Replay switched.
Engine::Routine RaceReplay::Playback(RaceReplay* self, int session)
{
    co_await Engine::WaitForFrame{};
    if (self->_session != session)
        co_return;
    if (self->_scene.toStartCamera)
        self->_scene.toStartCamera();
    co_await Engine::WaitForSeconds(StartCameraHold);
    if (self->_session != session)
        co_return;
    if (self->_scene.toRaceCamera)
        self->_scene.toRaceCamera(RaceCameraBlend);
    if (self->_scene.restoreTrack)
        self->_scene.restoreTrack();
    // Listeners are told once the track is restored, and one more frame passes before step 0 is
    // played.
    self->ReplayStarted.Invoke();
    co_await Engine::WaitForFrame{};
    if (self->_session != session)
        co_return;

    const int total = self->_frame;
    self->_replayFrame = 0;
    // Both counts are fixed before the loop, so an actor registered during playback takes no part
    // in it.
    const std::size_t actionCount = self->_actions.size();
    const std::size_t actorCount = self->_actors.size();
    std::size_t nextAction = 0;
    while (self->_replayFrame < total) {
        co_await Engine::WaitForFixedStep{};
        if (self->_session != session)
            co_return;
        // Copied, so that the actors and actions of this pass use the same step even if StopReplay
        // moves the counter meanwhile.
        const int frame = self->_replayFrame;
        for (std::size_t i = 0; i < actorCount && i < self->_actors.size(); ++i)
            if (IReplayable* actor = self->_actors[i].Get())
                actor->PlayStateAt(frame);
        // Actions are in recording order, so in frame order; a stop skips
        // those between (the finish or fall included).
        while (nextAction < actionCount && self->_actions[nextAction]->Frame() < frame)
            ++nextAction;
        // Actions that share a frame play in the order they were recorded. With stamps 10, 10 and
        // 25, step 10 plays the first two; a jump from there to step 90 drops the third.
        while (nextAction < actionCount && self->_actions[nextAction]->Frame() == frame)
            self->_actions[nextAction++]->Play();
        ++self->_replayFrame;
    }
    co_await Engine::WaitForFrame{};
    if (self->_session != session)
        co_return;
    // Cleared before the scene callbacks, which therefore already see the replay as over.
    self->_isPlaying = false;
    self->_inPlayback = false;
    if (self->_scene.leaveReplayScreen)
        self->_scene.leaveReplayScreen();
    if (self->_scene.touchInput)
        self->_scene.touchInput(true);
    if (IReplayControl* control = self->Control())
        control->SwitchToStartReplay();
}

void RaceReplay::MenuMusicAndFadeOut()
{
    if (!_soundService)
        return;
    _soundService->Music().PlayMenu();
    _soundService->SoundFx().FadeOut();
}

void RaceReplay::StopReplay()
{
    // With 500 recorded steps a stop still works at step 470, where 30 are left, and is ignored
    // from 471 on.
    if (!_isPlaying || _frame - _replayFrame < MinFramesToStop)
        return;
    _isPlaying = false;
    MenuMusicAndFadeOut();
    if (_scene.chaseDamping)
        _scene.chaseDamping(false);
    // The routine is not ended here. The counter goes to the last stored index, 499 of 500 steps,
    // so the playback loop runs out by itself and Playback does its usual closing work.
    _replayFrame = _frame - 1;
}

void RaceReplay::RemoveReplayButton()
{
    if (Engine::Object* control = _control.Get())
        control->GetWorld().Destroy(control);
    // Emptied at once, so Control() finds nothing from here on, whenever the world removes the
    // object.
    _control = {};
}

void RaceReplay::Reset()
{
    // A playback cut short by the next race gives the touch steering back;
    // its routine sees the new session and ends without touching anything.
    if (_inPlayback && _scene.touchInput)
        _scene.touchInput(true);
    // Must come before the list is cleared, while the actors can still be reached.
    for (const Actor& entry : _actors)
        if (IReplayable* actor = entry.Get())
            actor->SetDefaults();
    RemoveReplayButton();
    _isPlaying = false;
    _inPlayback = false;
    _isRaceStarted = false;
    _isRecording = false;
    _isInitialized = false;
    _capLogged = false;
    _actors.clear();
    _actions.clear();
    _frame = 0;
    _replayFrame = 0;
    // Clearing the flags alone would not stop a waiting routine, because the next race may set
    // them again before it wakes. The changed number does.
    ++_session;
}

// Neither pointer is owned. OnRaceEnd passes their values of that moment to the finish and fall
// actions, so a later call does not change actions already recorded.
void RaceReplay::SetDependencies(Services::Sound::ISoundService& soundService, MusicPresenter* musicPresenter)
{
    _soundService = &soundService;
    _musicPresenter = musicPresenter;
}

} // namespace CodeBase::Race
