#pragma once

#include "core/CoreFwd.h"
#include "engine/audio/AudioFwd.h"

namespace CodeBase::Infrastructure {

// The game's mixer layout, in the names the sound record uses: a music
// group, an effects group whose volume is exposed as "SfxVolume", and the
// menu and race snapshots (the race one lowers the music under the engines).
class GameMixer {
public:
    // Lays the mixer out unless it already has the effects parameter (a
    // mixer authored elsewhere is left alone).
    static void Apply(Engine::AudioMixer& mixer, const StaticData::SoundStaticData& sound);
};

} // namespace CodeBase::Infrastructure
