#pragma once

// The part of the audio system that the mixing thread touches. Everything
// here is guarded by AudioCore::mutex: the main thread takes it for a moment
// to change a voice or the group gains, the mixing thread holds it while it
// renders one block. Generators may additionally read lock-free inputs
// (atomics) that the main thread writes without the lock.

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioFwd.h"
#include "engine/audio/detail/ClipStream.h"

namespace Engine::detail {

// A sound made while mixing (the engine-sound synthesiser). Called on the
// mixing thread with the core lock held; must not allocate or block.
class AudioGenerator {
public:
    virtual ~AudioGenerator() = default;
    // Writes `frames` mono samples at `sampleRate` into `out`.
    virtual void Generate(float* out, int frames, int sampleRate) = 0;
};

struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0; // in clip frames
    float volumeScale = 1.0f;
    std::unique_ptr<ClipStream> stream; // set for a streamed clip
};

// One source's playback state.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<ClipStream> stream; // decodes `clip` when it is streamed
    std::shared_ptr<AudioGenerator> generator; // plays instead of the clip when set
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    int group = 0; // index into AudioCore::groupGains
    bool playing = false; // the clip or generator is sounding
    bool paused = false; // holds the clip and the one-shots where they are
    double position = 0.0; // in clip frames
    std::vector<OneShot> oneShots;

    // Gain applied at the end of the last block; changes ramp from it across
    // the next block so a fade sounds smooth instead of stepping.
    float lastGain = -1.0f; // -1: not started, jump straight to the target
};

class AudioCore {
public:
    explicit AudioCore(int sampleRate);

    std::mutex mutex;
    const int sampleRate;
    std::vector<std::shared_ptr<Voice>> voices;
    std::vector<float> groupGains{1.0f}; // linear gain per mixer group, master first
    const void* mixer = nullptr; // the mixer whose groups groupGains describes

    // Adds `frames` stereo frames into `out` (interleaved, cleared first) and
    // advances every voice. Caller holds `mutex`.
    void Render(float* out, int frames);

    // Voices that are playing or paused with something to play. Caller holds `mutex`.
    int ActiveVoiceCount() const;

private:
    void RenderVoice(Voice& voice, float* out, int frames);
    static constexpr int BlockFrames = 256;
    std::vector<float> _scratch; // stereo, BlockFrames
    std::vector<float> _mono; // BlockFrames
};

} // namespace Engine::detail
