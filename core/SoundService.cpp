/*
 * Builds the effects and music channels over the same preferences and mixer, initialises both in
 * the constructor so their switches are ready for the first caller, and finds a channel by its
 * type.
 */
#include "core/SoundService.h"

#include <stdexcept>

#include "core/IStaticDataService.h"

namespace CodeBase::Services::Sound {

SoundService::SoundService(ISoundFactory& soundFactory, const StaticData::IStaticDataService& staticData,
    Infrastructure::ICoroutineRunner& routineRunner, Engine::IPreferenceStore& preferences, Engine::AudioMixer* mixer)
    : _soundFactory(soundFactory)
    , _soundFx(preferences, mixer, routineRunner)
    , _music(preferences, mixer, staticData.SoundData().MenuSnapshot, staticData.SoundData().RaceSnapshot)
{
    _soundFx.Initialize();
    _music.Initialize();
}

IGameSound& SoundService::GetGameSound(GameSoundType soundType)
{
    switch (soundType) {
    case GameSoundType::GameMusic: return _music;
    case GameSoundType::SoundFx: return _soundFx;
    }
    // Reached by a value that neither case names, such as one cast from an integer.
    throw std::out_of_range("soundType: no sound channel of that type");
}

} // namespace CodeBase::Services::Sound
