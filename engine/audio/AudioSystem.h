#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace Engine {

namespace detail {
class AudioCore;
}

struct AudioSettings {
    // Output rate in frames per second; the device may be opened at another
    // rate, which SDL converts to.
    int sampleRate = 48000;
    // Frames per device callback (about 21 ms at 48 kHz).
    int bufferFrames = 1024;
    // False: no device at all; the mix only advances through MixRender.
    // For tests and tools.
    bool openDevice = true;
};

// The sound output: an SDL audio device fed by our own mixer.
//
// Sources (AudioVoice, EngineSoundSynth) are made against an AudioSystem and
// mixed on SDL's audio thread, through the groups of Mixer(). Headless runs
// use SDL's "dummy" driver (SDL_AUDIODRIVER=dummy), which consumes the mix in
// real time without a sound card. When no device can be opened at all the
// system logs why and carries on silently, so the game never fails for lack
// of sound.
//
// Main thread only, apart from the mixing the device thread does itself.
class AudioSystem {
public:
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static constexpr int Channels = 2;

    bool IsDeviceOpen() const { return _device != 0; }
    // Frames per second of the mix (the device's when one is open).
    int SampleRate() const;

    // The one mixer every source plays through; starts with "Master" only.
    AudioMixer& Mixer() { return _mixer; }
    const AudioMixer& Mixer() const { return _mixer; }

    // Once per rendered frame with unscaled seconds: advances snapshot
    // transitions.
    void Update(float unscaledDeltaSeconds);

    // Renders the next `frames` frames of the mix into a buffer (interleaved
    // stereo floats) and advances every source, exactly as the device would.
    // Meant for systems made with openDevice = false; with a device open the
    // frames rendered here are taken from what the device would have played.
    std::vector<float> MixRender(int frames);

    // Silences the device while the app is paused; sources keep their place.
    void SetPaused(bool paused);

    // Sources playing (or paused mid-sound) right now.
    int ActiveVoiceCount() const;

    // For AudioVoice and the synthesiser.
    const std::shared_ptr<detail::AudioCore>& Core() const { return _core; }

private:
    std::shared_ptr<detail::AudioCore> _core;
    AudioMixer _mixer;
    unsigned _device = 0; // SDL_AudioDeviceID, 0 when none
    bool _subsystemStarted = false;
};

} // namespace Engine
