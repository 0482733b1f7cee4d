/*
 * Builds a mixer definition from the sound record and applies it in one call. Groups, the exposed
 * volume and the two snapshots are gathered first, and separate menu and race loops are added
 * under the music group only when the record names both.
 */
#include "game/GameMixer.h"

#include "core/GameSoundFx.h"
#include "core/SoundStaticData.h"
#include "engine/audio/AudioMixer.h"

namespace CodeBase::Infrastructure {

void GameMixer::Apply(Engine::AudioMixer& mixer, const StaticData::SoundStaticData& sound)
{
    float existing = 0.0f;
    if (mixer.GetFloat(CodeBase::Services::Sound::GameSoundFx::MixerVolumeKey, existing))
        return;
    // The fallback name is used for the group, the snapshots and the parent of the loops alike, so
    // an empty record entry still gives one consistent layout.
    const std::string music = sound.MusicMixerGroup.empty() ? std::string("Music") : sound.MusicMixerGroup;
    Engine::AudioMixerDefinition definition;
    definition.groups = {{music, "Master", 0.0f}, {"Effects", "Master", 0.0f}};
    definition.parameters = {{std::string(CodeBase::Services::Sound::GameSoundFx::MixerVolumeKey), "Effects"}};
    definition.snapshots = {{sound.MenuSnapshot, {{music, 0.0f}}}, {sound.RaceSnapshot, {{music, -8.0f}}}};
    // The menu and race loops play side by side; each snapshot silences the
    // other one's group, so a snapshot change crossfades the two.
    if (!sound.MenuMusicMixerGroup.empty() && !sound.RaceMusicMixerGroup.empty()) {
        definition.groups.push_back({sound.MenuMusicMixerGroup, music, 0.0f});
        definition.groups.push_back({sound.RaceMusicMixerGroup, music, Engine::AudioMixer::MinVolumeDb});
        // Index 0 is the menu snapshot and 1 the race one, in the order they were listed above;
        // reordering that list would swap the two loops.
        definition.snapshots[0].volumesDb.push_back({sound.MenuMusicMixerGroup, 0.0f});
        definition.snapshots[0].volumesDb.push_back({sound.RaceMusicMixerGroup, Engine::AudioMixer::MinVolumeDb});
        definition.snapshots[1].volumesDb.push_back({sound.MenuMusicMixerGroup, Engine::AudioMixer::MinVolumeDb});
        definition.snapshots[1].volumesDb.push_back({sound.RaceMusicMixerGroup, 0.0f});
    }
    mixer.Apply(definition);
}

} // namespace CodeBase::Infrastructure
