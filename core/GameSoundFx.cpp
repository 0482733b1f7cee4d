#include "core/GameSoundFx.h"

#include <limits>

#include "core/ICoroutineRunner.h"
#include "engine/audio/AudioMixer.h"

namespace CodeBase::Services::Sound {

GameSoundFx::GameSoundFx(
    Engine::IPreferenceStore& preferences, Engine::AudioMixer* mixer, Infrastructure::ICoroutineRunner& runner)
    : GameSound(std::string(PreferenceKeyName), preferences)
    , _mixer(mixer)
    , _runner(runner)
    , _lastVolume(std::numeric_limits<float>::quiet_NaN())
{
}

GameSoundFx::~GameSoundFx()
{
    // A running fade means the runner is still there (it owns the routine).
    if (_fade.Running())
        _runner.StopCoroutine(_fade);
}

void GameSoundFx::FadeOut()
{
    if (!IsEnabled())
        return;
    // The channel remembers one fade; letting an earlier one run on unseen
    // would double the fall and escape Normalize.
    _runner.StopCoroutine(_fade);
    _fade = _runner.StartCoroutine(Fade(this));
}

void GameSoundFx::Normalize()
{
    _runner.StopCoroutine(_fade);
    _fade = {};
    SetVolume(NormalizedVolume);
}

Engine::Routine GameSoundFx::Fade(GameSoundFx* self)
{
    float volume = NormalizedVolume - 1.0f;
    self->SetVolume(volume);
    co_await Engine::WaitForFrame();
    while (volume > MinVolume) {
        volume -= 1.0f;
        self->SetVolume(volume);
        co_await Engine::WaitForFrame();
    }
    self->SetVolume(MinVolume);
}

void GameSoundFx::SetVolume(float volumeDb)
{
    _lastVolume = volumeDb;
    if (_mixer)
        _mixer->SetFloat(MixerVolumeKey, volumeDb);
}

} // namespace CodeBase::Services::Sound
