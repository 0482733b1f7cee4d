#pragma once

#include <memory>

#include "engine/audio/AudioFwd.h"

namespace Engine {

namespace detail {
class AudioCore;
class AudioGenerator;
struct Voice;
} // namespace detail

// Plays one clip at a time (plus any number of one-shots) through a mixer
// group of its audio system: the sound player itself, not tied to a scene
// object. Scene objects carry the AudioSource component, which owns one.
//
// Main thread only. Every change reaches the mixing thread at once. A voice
// may outlive its AudioSystem; it then plays nothing.
class AudioVoice {
public:
    explicit AudioVoice(AudioSystem& system);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // --- what and how -------------------------------------------------------
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Linear 0..1 (clamped).
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // Playback speed and so pitch: 1 as recorded, 2 an octave up; 0..3 (clamped).
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    // A muted source keeps playing silently.
    void SetMute(bool mute);
    bool Mute() const { return _mute; }
    // Null (or a group of another system's mixer) plays through the master group.
    void SetOutputGroup(const AudioMixerGroup* group);
    const AudioMixerGroup* OutputGroup() const { return _group; }

    // --- playing ------------------------------------------------------------
    // Starts the clip from the beginning (also when it is already playing).
    void Play();
    // Stops the clip and every one-shot; the position returns to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause resumes them.
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever the source plays, at the source's
    // volume times `volumeScale`, its pitch and group. Null clips are ignored.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays (not while paused). A clip that
    // does not loop stops by itself at its end.
    bool IsPlaying() const;
    // Position in the clip, seconds; setting it is clamped into the clip.
    float Time() const;
    void SetTime(float seconds);

private:
    friend class EngineSoundSynth;
    // Plays `generator` instead of a clip (the synthesiser).
    void SetGenerator(std::shared_ptr<detail::AudioGenerator> generator);
    template <typename F> void Edit(F&& change);

    std::shared_ptr<detail::AudioCore> _core;
    std::shared_ptr<detail::Voice> _voice;
    std::shared_ptr<const AudioClip> _clip;
    const AudioMixerGroup* _group = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
};

} // namespace Engine
