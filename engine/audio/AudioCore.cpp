/*
 * Mixes the voices into one interleaved stereo buffer. Render clears the output, works through it
 * in blocks of at most BlockFrames, lets RenderVoice add each voice's main sound and one-shots on
 * top, and clamps the sum at the end. Positions and the last gain live in the voice and carry over
 * from block to block. Nothing here locks, while AudioMixer replaces groupGains under the core's
 * mutex, so a caller on another thread must hold that mutex.
 */
#include "engine/audio/detail/AudioCore.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine::detail {

namespace {

struct GainRamp {
    float from;
    float to;
    int frames;
    // Counts from i + 1 so that the last frame lands exactly on the target, where the next block
    // starts: 0 to 1 over 4 frames gives 0.25, 0.5, 0.75, 1.
    float At(int i) const { return from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames); }
};

// Adds the clip, resampled by linear interpolation, into the stereo block;
// `frameAt(i)` gives the samples of frame i (null: none to play). Returns
// false once a clip that does not loop has played to its end.
template <typename FrameAt>
bool MixFrames(FrameAt&& frameAt, int clipFrames, int channels, double& position, double step, bool loop,
    const GainRamp& gain, float* out, int frames)
{
    const int right = channels - 1; // mono clips feed both sides from channel 0
    for (int i = 0; i < frames; ++i) {
        if (position >= clipFrames) {
            if (!loop)
                return false;
            // Needs clipFrames above 0. RenderVoice checks that for the main clip, and one-shots
            // do not loop.
            position = std::fmod(position, static_cast<double>(clipFrames));
        }
        const int i0 = static_cast<int>(position);
        const float frac = static_cast<float>(position - i0);
        int i1 = i0 + 1;
        // The last frame blends into the first when looping. Otherwise -1 marks that nothing
        // follows, and the sound blends towards silence.
        if (i1 >= clipFrames)
            i1 = loop ? 0 : -1;
        const float* a = frameAt(i0);
        if (!a)
            return false;
        float l = a[0], r = a[right]; // copied: the next frame may replace a streamed chunk
        if (i1 >= 0) {
            const float* b = frameAt(i1);
            if (!b)
                return false;
            l += (b[0] - l) * frac;
            r += (b[right] - r) * frac;
        } else {
            l -= l * frac;
            r -= r * frac;
        }
        const float g = gain.At(i);
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        position += step;
        if (loop && position >= clipFrames)
            position = std::fmod(position, static_cast<double>(clipFrames));
    }
    // Reports the end in the same block that reaches it, not one block later.
    return loop || position < clipFrames;
}

bool MixClip(const AudioClip& clip, ClipStream* stream, double& position, double step, bool loop,
    const GainRamp& gain, float* out, int frames)
{
    const int channels = clip.Channels();
    if (clip.IsStreamed()) {
        if (!stream)
            return false;
        return MixFrames([stream](int i) { return stream->Frame(i); }, clip.Frames(), channels, position, step, loop,
            gain, out, frames);
    }
    const float* samples = clip.Samples().data();
    return MixFrames([samples, channels](int i) { return samples + static_cast<std::ptrdiff_t>(i) * channels; },
        clip.Frames(), channels, position, step, loop, gain, out, frames);
}

} // namespace

// Both buffers hold one block, so a generator must not be asked for more than BlockFrames at a
// time; Render's splitting ensures this.
AudioCore::AudioCore(int rate)
    : sampleRate(rate)
    , _scratch(static_cast<std::size_t>(BlockFrames) * 2)
    , _mono(static_cast<std::size_t>(BlockFrames))
{
}

void AudioCore::Render(float* out, int frames)
{
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (int start = 0; start < frames; start += BlockFrames) {
        const int n = std::min(BlockFrames, frames - start);
        for (const auto& voice : voices)
            RenderVoice(*voice, out + static_cast<std::ptrdiff_t>(start) * 2, n);
    }
    // A hard limit keeps an overloaded mix from wrapping around in the device.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioCore::RenderVoice(Voice& voice, float* out, int frames)
{
    const bool mainPlaying = voice.playing;
    // A paused voice keeps its positions, one-shots and last gain untouched, so it resumes where
    // it stopped.
    if (voice.paused || (!mainPlaying && voice.oneShots.empty()))
        return;

    // An unknown group falls back to group 0, the mixer's master, so groupGains must hold at least
    // one entry.
    const float groupGain = voice.group >= 0 && static_cast<std::size_t>(voice.group) < groupGains.size()
        ? groupGains[voice.group]
        : groupGains[0];
    const float target = voice.mute ? 0.0f : voice.volume * groupGain;
    // A negative lastGain means no block has set it yet: start at the target instead of fading in.
    // Later changes are spread over one block to avoid clicks.
    const float from = voice.lastGain < 0.0f ? target : voice.lastGain;
    voice.lastGain = target;

    if (mainPlaying) {
        const GainRamp ramp{from, target, frames};
        if (voice.generator) {
            voice.generator->Generate(_mono.data(), frames, sampleRate);
            for (int i = 0; i < frames; ++i) {
                const float s = _mono[i] * ramp.At(i);
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
        } else if (voice.clip && voice.clip->Frames() > 0) {
            // Clip frames to advance per output frame: a 22,050 Hz clip at pitch 1 on a 44,100 Hz
            // output moves by 0.5.
            const double step = voice.pitch * voice.clip->Frequency() / static_cast<double>(sampleRate);
            if (!MixClip(*voice.clip, voice.stream.get(), voice.position, step, voice.loop, ramp, out, frames)) {
                voice.playing = false;
                voice.position = 0.0;
            }
        } else {
            voice.playing = false;
        }
    }

    for (auto& shot : voice.oneShots) {
        const GainRamp ramp{from * shot.volumeScale, target * shot.volumeScale, frames};
        const double step = voice.pitch * shot.clip->Frequency() / static_cast<double>(sampleRate);
        // An empty clip pointer marks a finished shot. Erasing waits until after the loop, as it
        // would invalidate the iteration.
        if (!MixClip(*shot.clip, shot.stream.get(), shot.position, step, false, ramp, out, frames))
            shot.clip.reset();
    }
    std::erase_if(voice.oneShots, [](const OneShot& shot) { return !shot.clip; });
}

int AudioCore::ActiveVoiceCount() const
{
    int count = 0;
    // Paused voices count too, since only playing and pending one-shots are looked at.
    for (const auto& voice : voices)
        count += (voice->playing || !voice->oneShots.empty()) ? 1 : 0;
    return count;
}

} // namespace Engine::detail
