#pragma once

#include "engine/base/Event.h"

namespace CodeBase::Services::Sound {

// A sound channel as its listeners see it (the music presenter, car sounds).
class IGameSoundReadOnly {
public:
    virtual ~IGameSoundReadOnly() = default;
    virtual bool IsEnabled() const = 0;
    // Raised after the switch changed, before it is stored.
    virtual Engine::Event<>& StatusChanged() = 0;
};

} // namespace CodeBase::Services::Sound
