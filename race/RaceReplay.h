#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "race/IRaceReplay.h"
#include "race/RaceFwd.h"
#include "race/ReplayScene.h"

namespace CodeBase::UI {
class IUIFactory;
}

namespace CodeBase::Race {

// The in-memory replay of the last race. Offered only on devices with more
// than 1024 MB of memory, from campaign level 6 on, and not on bonus tracks;
// elsewhere it stays reset and no control is ever shown.
//
// Per race:
//     Initialize()   after the race is built: reset, then collect the actors
//                    over three frames (loose bodies get a SimpleReplayActor,
//                    cars a CarReplayActor, unless they carry an actor)
//     OnRaceStart()  recording: every physics step each actor stores its state
//     RecordAction() while recording: a callback replayed at this frame
//     OnRaceEnd()    the finish or fall action; recording stops 4.1 s (finish)
//                    or 0.8 s (fall) of game time later, and the control shows
//     Replay()       plays the race back step by step, any number of times;
//                    the screen goes back to the result screen at the end
//     StopReplay()   jumps to the last frame (ignored with under 30 left)
//
// Every reset raises the session; a routine of an older session (a pending
// stop, a playback under way) ends without touching the new race. The
// recording keeps at most MaxRecordedFrames steps (15 minutes of game time);
// past that the later steps and actions are dropped, logged once, and a
// playback shows the first 15 minutes.
class RaceReplay final : public IRaceReplay, public IRaceReplayState {
public:
    static constexpr int MinSystemMemoryMb = 1024; // a replay needs more than this
    static constexpr int MinReplayLevel = 6;
    static constexpr float StopAfterFinish = 4.1f; // game seconds
    static constexpr float StopAfterFall = 0.8f; // game seconds
    static constexpr int MinFramesToStop = 30;
    static constexpr int MaxRecordedFrames = 15 * 60 * 50; // 15 minutes of 0.02 s steps
    static constexpr float StartCameraHold = 0.2f; // game seconds on the start camera
    static constexpr float RaceCameraBlend = 2.5f;

    RaceReplay(Infrastructure::ICoroutineRunner& runner, IGameProgressService& gameProgress, UI::IUIFactory& uiFactory,
        Services::PersistentProgress::IPersistentProgressService& progressService, IScoreProcessor& scoreProcessor);
    ~RaceReplay() override;

    // The device's memory in MB (the replay keeps a whole race in memory).
    void SetSystemMemory(int megabytes) { _systemMemoryMb = megabytes; }
    // Whether the race just built is a bonus track (the race world knows);
    // without one no track counts as a bonus track.
    void SetBonusTrackQuery(std::function<bool()> isBonusTrack) { _isBonusTrack = std::move(isBonusTrack); }
    void SetScene(ReplayScene scene) { _scene = std::move(scene); }
    // How many steps a recording keeps (MaxRecordedFrames unless set; at
    // least 1).
    void SetMaxRecordedFrames(int frames) { _maxFrames = frames < 1 ? 1 : frames; }
    int MaxFrames() const { return _maxFrames; }
    // The race just built passed the gates (decided by Initialize).
    bool IsEnabled() const { return _enabled; }

    // IRaceReplay
    void Initialize() override;
    void OnRaceStart() override;
    void OnRaceEnd() override;
    void RecordAction(std::function<void()> action) override;
    void Register(IReplayable& actor) override;
    void Replay() override;
    void StopReplay() override;
    void RemoveReplayButton() override;
    void Reset() override;
    void SetDependencies(Services::Sound::ISoundService& soundService, MusicPresenter* musicPresenter) override;
    IRaceReplayState& State() override { return *this; }
    bool IsPlaying() const override { return _isPlaying; }

    // Read-outs.
    bool IsRecording() const { return _isRecording; }
    bool IsCollected() const { return _isInitialized; }
    bool HasControl() const { return _control.Get() != nullptr; }
    int RecordedFrames() const { return _frame; }
    int ReplayFrame() const { return _replayFrame; }
    std::size_t ActionCount() const { return _actions.size(); }
    std::size_t ActorCount() const { return _actors.size(); }

private:
    static Engine::Routine CollectActors(RaceReplay* self, int session);
    static Engine::Routine Record(RaceReplay* self, int session);
    static Engine::Routine StopRecordingAfter(RaceReplay* self, int session, float seconds);
    static Engine::Routine Playback(RaceReplay* self, int session);
    void CreateControl();
    IReplayControl* Control() const;
    void PushAction(std::unique_ptr<IReplayAction> action);
    void MenuMusicAndFadeOut();

    Infrastructure::ICoroutineRunner& _runner;
    IGameProgressService& _gameProgress;
    UI::IUIFactory& _uiFactory;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    IScoreProcessor& _scoreProcessor;
    Services::Sound::ISoundService* _soundService = nullptr;
    MusicPresenter* _musicPresenter = nullptr;
    ReplayScene _scene;
    std::function<bool()> _isBonusTrack;
    int _systemMemoryMb = 0;

    // Actors are components of the race's objects: each is held with a handle
    // to its component, so one destroyed with its object is skipped.
    struct Actor {
        IReplayable* actor = nullptr;
        Engine::Handle<Engine::Component> alive; // empty for an actor that is not a component
        bool component = false;
        IReplayable* Get() const { return !component || alive.Get() ? actor : nullptr; }
    };
    std::vector<Actor> _actors;
    std::vector<std::unique_ptr<IReplayAction>> _actions;
    Engine::Handle<Engine::Object> _control;
    int _maxFrames = MaxRecordedFrames;
    int _frame = 0;
    int _replayFrame = 0;
    int _session = 0;
    bool _enabled = false;
    bool _isInitialized = false;
    bool _isRaceStarted = false;
    bool _isRecording = false;
    bool _isPlaying = false;
    bool _inPlayback = false; // the playback routine runs (a stop leaves it one step)
    bool _capLogged = false;
};

} // namespace CodeBase::Race
