#pragma once

#include "core/IGameSoundReadOnly.h"

namespace CodeBase::Services::Sound {

// A sound channel with its switch, as the settings menu uses it.
class IGameSound : public IGameSoundReadOnly {
public:
    // Switch on: IsEnabled becomes true, StatusChanged is raised, then the
    // switch as it stands after the handlers is stored (1 or 0).
    virtual void Enable() = 0;
    // The same with false.
    virtual void Disable() = 0;
    // Reads the stored switch: on when the stored integer is 1 or nothing is
    // stored, off for any other stored value.
    virtual void Initialize() = 0;
};

} // namespace CodeBase::Services::Sound
