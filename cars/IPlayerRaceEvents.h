#pragma once

#include "engine/base/Event.h"

namespace CodeBase::Cars::Core {

// What computer drivers hear from the player's car.
class IPlayerRaceEvents {
public:
    virtual ~IPlayerRaceEvents() = default;
    // The player's car cut a corner of the track (confirmed by the race flow).
    Engine::Event<> ShortcutTaken;
};

} // namespace CodeBase::Cars::Core
