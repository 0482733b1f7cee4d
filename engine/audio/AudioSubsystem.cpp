/*
 * Holds plain pointers to a world and an audio system it does not own, so both must stay alive
 * while it is in use.
 */
#include "engine/audio/AudioSubsystem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace Engine {

AudioSubsystem::AudioSubsystem(World& world, AudioSystem& system)
    : _world(&world)
    , _system(&system)
{
}

AudioSystem* AudioSubsystem::Find(const World& world)
{
    auto* subsystem = world.GetSubsystem<AudioSubsystem>();
    return subsystem ? &subsystem->System() : nullptr;
}

void AudioSubsystem::OnUpdate()
{
    _system->Update(_world->GetTime().unscaledDeltaTime);
}

} // namespace Engine
