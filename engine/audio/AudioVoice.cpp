/*
 * Keeps each voice's state in a detail::Voice that is listed in the shared core, where the mixing
 * thread finds it. The setters validate a value, keep a copy for the main-thread getters, and pass
 * it on through Edit under the core's mutex. Streams are opened before that lock is taken, so the
 * mixer does not wait for a decoder to start.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/AudioCore.h"

namespace Engine {

namespace {
// NaN and both infinities give the fallback; an infinity is not clamped to the nearer limit.
float Clamped(float value, float low, float high, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
} // namespace

AudioVoice::AudioVoice(AudioSystem& system)
    : _core(system.Core())
    , _voice(std::make_shared<detail::Voice>())
{
    std::lock_guard lock(_core->mutex);
    _core->voices.push_back(_voice);
}

AudioVoice::~AudioVoice()
{
    std::lock_guard lock(_core->mutex);
    std::erase(_core->voices, _voice);
}

// Runs `change` with the core's mutex held, so it must stay short and must not call another method
// that takes the lock.
template <typename F> void AudioVoice::Edit(F&& change)
{
    std::lock_guard lock(_core->mutex);
    change(*_voice);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip)
{
    _clip = std::move(clip);
    // Opened here rather than on the mixing thread, which must not allocate.
    std::unique_ptr<detail::ClipStream> stream = detail::ClipStream::Open(_clip);
    Edit([&](detail::Voice& v) {
        v.clip = _clip;
        // The swap hands the old stream to the local variable, so its decoder is closed after Edit
        // has released the lock.
        std::swap(v.stream, stream);
        v.playing = false;
        v.position = 0.0;
    });
}

void AudioVoice::SetVolume(float volume)
{
    _volume = Clamped(volume, 0.0f, 1.0f, _volume);
    Edit([&](detail::Voice& v) { v.volume = _volume; });
}

void AudioVoice::SetPitch(float pitch)
{
    _pitch = Clamped(pitch, 0.0f, 3.0f, _pitch);
    Edit([&](detail::Voice& v) { v.pitch = _pitch; });
}

void AudioVoice::SetLoop(bool loop)
{
    _loop = loop;
    Edit([&](detail::Voice& v) { v.loop = loop; });
}

void AudioVoice::SetMute(bool mute)
{
    _mute = mute;
    Edit([&](detail::Voice& v) { v.mute = mute; });
}

void AudioVoice::SetOutputGroup(const AudioMixerGroup* group)
{
    _group = group;
    // Groups are looked up by index on the mixing thread; one from another
    // mixer would point at an unrelated bus, so it falls back to the master.
    // Once the system is gone its groups are too: they are not looked at.
    Edit([&](detail::Voice& v) {
        // The order of the tests matters: the group is dereferenced only when it is not null and
        // the core still has a mixer.
        const bool ours = group && _core->mixer && &group->Mixer() == _core->mixer;
        v.group = ours ? AudioMixer::IndexOf(*group) : 0;
    });
}

void AudioVoice::SetGenerator(std::shared_ptr<detail::AudioGenerator> generator)
{
    Edit([&](detail::Voice& v) { v.generator = std::move(generator); });
}

void AudioVoice::Play()
{
    Edit([](detail::Voice& v) {
        v.position = 0.0;
        v.playing = true;
        v.paused = false;
        // A negative gain marks a fresh start, so the first block begins at the set volume instead
        // of ramping from an old one.
        v.lastGain = -1.0f;
    });
}

void AudioVoice::Stop()
{
    Edit([](detail::Voice& v) {
        v.playing = false;
        v.paused = false;
        v.position = 0.0;
        v.oneShots.clear();
    });
}

void AudioVoice::Pause()
{
    // Pausing an idle voice leaves it unpaused; otherwise a later one-shot would be held until
    // UnPause.
    Edit([](detail::Voice& v) { v.paused = v.playing || !v.oneShots.empty(); });
}

void AudioVoice::UnPause()
{
    Edit([](detail::Voice& v) { v.paused = false; });
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (!clip || clip->Frames() == 0)
        return;
    const float scale = Clamped(volumeScale, 0.0f, 1.0f, 1.0f);
    std::unique_ptr<detail::ClipStream> stream = detail::ClipStream::Open(clip);
    Edit([&](detail::Voice& v) {
        // Reset only when nothing else sounds, or a clip already playing would lose its gain ramp.
        if (v.oneShots.empty() && !v.playing)
            v.lastGain = -1.0f;
        v.oneShots.push_back(detail::OneShot{std::move(clip), 0.0, scale, std::move(stream)});
    });
}

bool AudioVoice::IsPlaying() const
{
    std::lock_guard lock(_core->mutex);
    return !_voice->paused && (_voice->playing || !_voice->oneShots.empty());
}

float AudioVoice::Time() const
{
    std::lock_guard lock(_core->mutex);
    if (!_voice->clip)
        return 0.0f;
    return static_cast<float>(_voice->position / _voice->clip->Frequency());
}

void AudioVoice::SetTime(float seconds)
{
    if (!_clip || !std::isfinite(seconds))
        return;
    // A time past the end lands on the last frame: 1 s into a 100-frame clip at 8000 Hz gives
    // 8000, clamped to 99. The max keeps the upper bound at 0 for an empty clip.
    const double frame = std::clamp(
        static_cast<double>(seconds) * _clip->Frequency(), 0.0, static_cast<double>(std::max(_clip->Frames() - 1, 0)));
    Edit([&](detail::Voice& v) { v.position = frame; });
}

} // namespace Engine
