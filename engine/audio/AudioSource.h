#pragma once

#include <memory>

#include "engine/audio/AudioFwd.h"
#include "engine/scene/Component.h"

namespace Engine {

// A sound player on a scene object, through the world's AudioSubsystem.
//
// Settings may be made at any time, also while the object is inactive; they
// take effect when the component wakes. A source only sounds while it is
// enabled on an active object: Play and PlayOneShot do nothing otherwise, and
// deactivating the object (or disabling the component) stops it. With
// playOnAwake it starts its clip each time it becomes enabled.
//
// Volume is linear 0..1, pitch 0..3 (1 as recorded), time in seconds; see
// AudioVoice for the details of playback.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // --- settings -------------------------------------------------------------
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    void SetMute(bool mute);
    bool Mute() const { return _mute; }
    // Null plays through the master group.
    void SetOutputGroup(const AudioMixerGroup* group);
    const AudioMixerGroup* OutputGroup() const { return _group; }
    // Off unless set.
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    bool PlayOnAwake() const { return _playOnAwake; }

    // --- playing --------------------------------------------------------------
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool IsPlaying() const;
    float Time() const;
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay() const { return _voice && IsActiveAndEnabled(); }

    std::unique_ptr<AudioVoice> _voice; // made on Awake when the world has audio
    std::shared_ptr<const AudioClip> _clip;
    const AudioMixerGroup* _group = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
};

} // namespace Engine
