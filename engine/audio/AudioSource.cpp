/*
 * Keeps a source's settings in the component and mirrors them to an AudioVoice, which Awake makes
 * if the world has audio and OnDestroy releases. Setters store the value first and forward it when
 * a voice exists; Awake replays the stored values, so earlier settings are not lost. Calls that
 * start sound pass through CanPlay, while Stop and Pause need only a voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/World.h"

namespace Engine {

AudioSource::AudioSource() = default;
// Defined here because destroying the unique_ptr needs the complete AudioVoice type, which this
// file includes.
AudioSource::~AudioSource() = default;

void AudioSource::Awake()
{
    AudioSystem* system = AudioSubsystem::Find(GetWorld());
    if (!system)
        return;
    _voice = std::make_unique<AudioVoice>(*system);
    _voice->SetClip(_clip);
    _voice->SetVolume(_volume);
    _voice->SetPitch(_pitch);
    _voice->SetLoop(_loop);
    _voice->SetMute(_mute);
    _voice->SetOutputGroup(_group);
}

void AudioSource::OnEnable()
{
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    // Bypasses CanPlay, since a source being disabled must still be able to stop.
    if (_voice)
        _voice->Stop();
}

void AudioSource::OnDestroy()
{
    _voice.reset();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    _clip = std::move(clip);
    if (_voice)
        _voice->SetClip(_clip);
}

// Same ranges as AudioVoice, so the values read back agree before and after waking.
void AudioSource::SetVolume(float volume)
{
    // A non-finite value keeps the previous setting; std::clamp alone would let NaN through.
    if (std::isfinite(volume))
        _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice)
        _voice->SetVolume(_volume);
}

void AudioSource::SetPitch(float pitch)
{
    if (std::isfinite(pitch))
        _pitch = std::clamp(pitch, 0.0f, 3.0f);
    if (_voice)
        _voice->SetPitch(_pitch);
}

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    if (_voice)
        _voice->SetLoop(loop);
}

void AudioSource::SetMute(bool mute)
{
    _mute = mute;
    if (_voice)
        _voice->SetMute(mute);
}

void AudioSource::SetOutputGroup(const AudioMixerGroup* group)
{
    _group = group;
    if (_voice)
        _voice->SetOutputGroup(group);
}

void AudioSource::Play()
{
    if (CanPlay())
        _voice->Play();
}

void AudioSource::Stop()
{
    if (_voice)
        _voice->Stop();
}

void AudioSource::Pause()
{
    if (_voice)
        _voice->Pause();
}

void AudioSource::UnPause()
{
    if (CanPlay())
        _voice->UnPause();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (CanPlay())
        _voice->PlayOneShot(std::move(clip), volumeScale);
}

bool AudioSource::IsPlaying() const
{
    return _voice && _voice->IsPlaying();
}
float AudioSource::Time() const
{
    return _voice ? _voice->Time() : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    // Unlike the settings, a time set without a voice is dropped, not remembered for Awake.
    if (_voice)
        _voice->SetTime(seconds);
}

} // namespace Engine
