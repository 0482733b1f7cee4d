#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/IService.h"
#include "engine/base/Event.h"
#include "race/IRaceReplayState.h"
#include "race/IReplayAction.h"

class MusicPresenter;

namespace CodeBase::Race {

// The in-memory replay of the last race.
class IRaceReplay : public Infrastructure::Services::IService {
public:
    // Raised when a replay starts playing.
    Engine::Event<> ReplayStarted;

    // Prepares the replay for the race just built.
    virtual void Initialize() = 0;
    virtual void OnRaceStart() = 0;
    virtual void OnRaceEnd() = 0;
    // Records an action at the current moment of the race.
    virtual void RecordAction(std::shared_ptr<IReplayAction> action) = 0;
    // Takes the replay control off the screen, if it is there.
    virtual void RemoveReplayButton() = 0;
    // What playback uses; both outlive the replay's use of them. The presenter
    // may be null when the scene has none.
    virtual void SetDependencies(Services::Sound::ISoundService& soundService, MusicPresenter* musicPresenter) = 0;
    // The same object as its replay-state view.
    virtual IRaceReplayState& State() = 0;
};

} // namespace CodeBase::Race
