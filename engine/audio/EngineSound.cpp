/*
 * Ties an EngineSoundSynth to a component's life: Awake builds it, enabling and disabling start
 * and stop it, and OnDestroy frees it. The component keeps its own copy of every setting, so
 * setters work before Awake and in a world without audio, where there is no synthesiser.
 */
#include "engine/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/EngineSoundSynth.h"
#include "engine/scene/World.h"

namespace Engine {

EngineSound::EngineSound()
    : _settings(EngineSoundSettings::PresetAt(0))
{
}

EngineSound::EngineSound(const EngineSoundSettings& settings)
    : _settings(settings.Sanitised())
{
}

EngineSound::~EngineSound() = default;

void EngineSound::Build()
{
    _synth.reset();
    AudioSystem* system = AudioSubsystem::Find(GetWorld());
    if (!system)
        return;
    _synth = std::make_unique<EngineSoundSynth>(*system, _settings);
    // A new synthesiser knows only the settings, so the remaining stored values are applied again.
    _synth->SetCurrentRpm(_rpm);
    _synth->SetThrottle(_throttle);
    _synth->Voice().SetVolume(_volume);
    _synth->Voice().SetOutputGroup(_group);
}

void EngineSound::Awake()
{
    Build();
}

void EngineSound::OnEnable()
{
    if (_synth)
        _synth->Play();
}

void EngineSound::OnDisable()
{
    if (_synth)
        _synth->Stop();
}

void EngineSound::OnDestroy()
{
    _synth.reset();
}

void EngineSound::SetSettings(const EngineSoundSettings& settings)
{
    _settings = settings.Sanitised();
    if (!_synth)
        return;
    // Build replaces the synthesiser without starting it, so an enabled component has to call Play
    // again. A disabled one waits for OnEnable.
    Build();
    if (_synth && IsActiveAndEnabled())
        _synth->Play();
}

void EngineSound::SetCurrentRpm(float rpm)
{
    // A reading that is not finite is dropped and the last good rpm stays.
    if (!std::isfinite(rpm))
        return;
    _rpm = rpm;
    if (_synth)
        _synth->SetCurrentRpm(rpm);
}

void EngineSound::SetThrottle(bool open)
{
    _throttle = open;
    if (_synth)
        _synth->SetThrottle(open);
}

void EngineSound::SetVolume(float volume)
{
    if (std::isfinite(volume))
        _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_synth)
        _synth->Voice().SetVolume(_volume);
}

void EngineSound::SetOutputGroup(const AudioMixerGroup* group)
{
    _group = group;
    if (_synth)
        _synth->Voice().SetOutputGroup(group);
}

bool EngineSound::IsPlaying() const
{
    return _synth && _synth->IsPlaying();
}

} // namespace Engine
