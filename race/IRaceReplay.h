#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "core/IService.h"
#include "engine/base/Event.h"
#include "race/IRaceReplayState.h"
#include "race/RaceFwd.h"

class MusicPresenter;

namespace CodeBase::Race {

// The in-memory replay of the last race (RaceReplay says how it runs).
class IRaceReplay : public Infrastructure::Services::IService {
public:
    // Raised when a playback starts (the track is restored by then).
    Engine::Event<> ReplayStarted;

    // The race world's start and end of a race.
    virtual void OnRaceStart() = 0;
    virtual void OnRaceEnd() = 0;
    // Plays the recorded race back (the start button).
    virtual void Replay() = 0;
    // Prepares the replay for the race just built.
    virtual void Initialize() = 0;
    // Adds an actor to the current race's list.
    virtual void Register(IReplayable& actor) = 0;
    // Records a callback that does a visible effect again at this moment of
    // every playback; ignored while not recording.
    virtual void RecordAction(std::function<void()> action) = 0;
    // What playback uses; both outlive the replay's use of them. The presenter
    // may be null when the scene has none.
    virtual void SetDependencies(Services::Sound::ISoundService& soundService, MusicPresenter* musicPresenter) = 0;
    // Takes the replay control off the screen, if it is there.
    virtual void RemoveReplayButton() = 0;
    // Ends a playback early (the stop button).
    virtual void StopReplay() = 0;
    // Forgets the race: actors back to normal, no control, nothing recorded.
    virtual void Reset() = 0;
    // The same object as its replay-state view.
    virtual IRaceReplayState& State() = 0;
};

} // namespace CodeBase::Race
