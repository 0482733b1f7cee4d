#pragma once

#include "core/IService.h"
#include "core/LocationType.h"
#include "engine/base/Event.h"

namespace CodeBase::Logic::Track {

// The current campaign location and whether Port is open to the player.
class IGameLocationService : public Infrastructure::Services::IService {
public:
    virtual bool IsPortUnlocked() const = 0;
    virtual Data::LocationType Current() const = 0;
    // Moves the campaign to the other location (only once Port is unlocked).
    virtual void Switch() = 0;
    // Opens Port at level 1 without moving the player there.
    virtual void UnlockPortLocation() = 0;
    // Raised after Switch changed the location.
    Engine::Event<> Changed;
    // Call once the player's records are loaded; the location is read from
    // the player record on every call after it.
    virtual void Initialize() = 0;
    // Raised after Port was unlocked.
    Engine::Event<> Unlocked;
};

} // namespace CodeBase::Logic::Track
