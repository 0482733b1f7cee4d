#pragma once

#include "core/CoreFwd.h"
#include "engine/audio/AudioFwd.h"
#include "engine/base/Event.h"
#include "race/RaceFwd.h"

class WorldManager;

namespace CodeBase::Infrastructure {

// Every track the race world builds gets its finish celebration on the
// finish line: the fireworks (recorded for the replay) and the crowd
// watching from both sides. Their sounds go to the master group, heard while
// `effects` (the sound-effects channel) is on: the effects group itself
// fades out at the player's finish, just as the cheering starts.
class FinishCelebrationWiring {
public:
    static void Wire(WorldManager& world, Race::IRaceReplay& replay, AssetManagement::IAssetProvider& assets,
        const CodeBase::Services::Sound::IGameSoundReadOnly& effects, Engine::SubscriptionBag& wiring);
    // The same for the track built now.
    static void Celebrate(WorldManager& world, Race::IRaceReplay& replay, AssetManagement::IAssetProvider& assets,
        const CodeBase::Services::Sound::IGameSoundReadOnly& effects);

    static constexpr const char* FireworksClip = "Sound/Fireworks/Burst";
    static constexpr const char* CheerClip = "Sound/Crowd/Cheer";
    static constexpr const char* AmbienceClip = "Sound/Crowd/Ambience";
};

} // namespace CodeBase::Infrastructure
