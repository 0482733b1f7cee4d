#pragma once

#include "core/CoreFwd.h"
#include "core/ISoundService.h"
#include "engine/audio/AudioFwd.h"
#include "engine/prefs/PrefsFwd.h"

namespace CodeBase::Services::Sound {

// Owns both channels for the whole run and reads their stored switches once,
// when it is built. The effects fade runs on the app-wide runner; the mixer
// (null in a run without sound) carries "SfxVolume" and the snapshots named
// by the sound record.
class SoundService final : public ISoundService {
public:
    SoundService(ISoundFactory& soundFactory, const StaticData::IStaticDataService& staticData,
        Infrastructure::ICoroutineRunner& routineRunner, Engine::IPreferenceStore& preferences,
        Engine::AudioMixer* mixer);

    GameSoundFx& SoundFx() override { return _soundFx; }
    GameMusic& Music() override { return _music; }
    IGameSound& GetGameSound(GameSoundType soundType) override;

private:
    ISoundFactory& _soundFactory;
    GameSoundFx _soundFx;
    GameMusic _music;
};

} // namespace CodeBase::Services::Sound
