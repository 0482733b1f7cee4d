#pragma once

#include <string_view>

#include "core/CoreFwd.h"
#include "core/GameSound.h"
#include "core/IGameSoundVolume.h"
#include "engine/audio/AudioFwd.h"
#include "engine/routine/RoutineRunner.h"

namespace CodeBase::Services::Sound {

// The sound-effects channel ("settings.sfx"). Besides its switch it owns the
// level of the effects mix, the master mixer's exposed "SfxVolume" (dB):
// FadeOut lowers it 1 dB per rendered frame to silence at the end of a race,
// Normalize puts it back to 6.5 dB when the next race is set up.
class GameSoundFx final : public GameSound, public IGameSoundVolume {
public:
    static constexpr std::string_view PreferenceKeyName = "settings.sfx";
    static constexpr std::string_view MixerVolumeKey = "SfxVolume";
    static constexpr float NormalizedVolume = 6.5f;
    static constexpr float MinVolume = -80.0f;

    // `mixer` may be null (a run without sound): the volume steps then go
    // nowhere, the switch still works. Runner and mixer outlive the channel.
    GameSoundFx(
        Engine::IPreferenceStore& preferences, Engine::AudioMixer* mixer, Infrastructure::ICoroutineRunner& runner);
    ~GameSoundFx() override;

    // With the channel on, starts the fade; a fade already running is stopped
    // first, so two fades never pull the level down together. With the
    // channel off, nothing happens.
    void FadeOut() override;
    // Stops a running fade and sets 6.5 dB.
    void Normalize() override;

    bool IsFading() const { return _fade.Running(); }
    // The volume last set (NaN before the first Normalize or fade step).
    float LastVolume() const { return _lastVolume; }

private:
    static Engine::Routine Fade(GameSoundFx* self);
    void SetVolume(float volumeDb);

    Engine::AudioMixer* _mixer;
    Infrastructure::ICoroutineRunner& _runner;
    Engine::RoutineHandle _fade;
    float _lastVolume;
};

} // namespace CodeBase::Services::Sound
