#pragma once

#include "core/CoreFwd.h"
#include "engine/audio/AudioFwd.h"
#include "engine/base/Event.h"
#include "race/RaceFwd.h"

class WorldManager;

namespace CodeBase::Infrastructure {

// Every track the race world builds gets its finish celebration on the
// finish line: the fireworks (recorded for the replay) and the crowd
// watching from both sides. Sounds play through `effects` (the sound-effects
// group; null: the master group).
class FinishCelebrationWiring {
public:
    static void Wire(WorldManager& world, Race::IRaceReplay& replay, AssetManagement::IAssetProvider& assets,
        const Engine::AudioMixerGroup* effects, Engine::SubscriptionBag& wiring);
    // The same for the track built now.
    static void Celebrate(WorldManager& world, Race::IRaceReplay& replay, AssetManagement::IAssetProvider& assets,
        const Engine::AudioMixerGroup* effects);

    static constexpr const char* FireworksClip = "Sound/Fireworks/Burst";
    static constexpr const char* CheerClip = "Sound/Crowd/Cheer";
    static constexpr const char* AmbienceClip = "Sound/Crowd/Ambience";
};

} // namespace CodeBase::Infrastructure
