#pragma once

#include "engine/audio/AudioFwd.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// Ties a World to the process's AudioSystem: AudioSource and EngineSound
// components find their sound output through it, and it advances the mixer's
// snapshot transitions once per frame in unscaled time. Register it in one
// world per AudioSystem. A world without it stays silent: its sound
// components accept every call and play nothing.
class AudioSubsystem : public IWorldSubsystem {
public:
    AudioSubsystem(World& world, AudioSystem& system);

    // The world's audio system, or null when the world has none.
    static AudioSystem* Find(const World& world);

    AudioSystem& System() { return *_system; }

    void OnUpdate() override;

private:
    World* _world;
    AudioSystem* _system;
};

} // namespace Engine
