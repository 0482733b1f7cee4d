/*
 * Owns the mixer and shares one AudioCore between the main thread and the SDL callback, with
 * rendering done under the core's mutex. If SDL or the device fails to start, the constructor logs
 * it and leaves a usable, silent system; MixRender works with or without a device. Teardown closes
 * the device first, then unlinks mixer and core.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include <SDL.h>

#include "engine/audio/detail/AudioCore.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {

constexpr const char* Tag = "Audio";

int SaneRate(int rate)
{
    if (rate >= 8000 && rate <= 192000)
        return rate;
    Log::Warning(Tag, "sample rate " + std::to_string(rate) + " is out of range; using 48000");
    return 48000;
}

void SDLCALL Callback(void* user, Uint8* stream, int length)
{
    auto* core = static_cast<detail::AudioCore*>(user);
    // SDL gives the length in bytes: with two float channels, 4096 bytes are 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioSystem::Channels);
    std::lock_guard lock(core->mutex);
    core->Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace

AudioSystem::AudioSystem(const AudioSettings& settings)
    : _core(std::make_shared<detail::AudioCore>(SaneRate(settings.sampleRate)))
{
    // Linked both ways before a device can open, so the first callback already finds the mixer.
    _mixer._core = _core;
    _core->mixer = &_mixer;
    if (!settings.openDevice)
        return;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Tag, std::string("no audio (") + SDL_GetError() + "); running silent");
        return;
    }
    // Set only after a successful start, so the destructor quits the subsystem only if this object
    // started it.
    _subsystemStarted = true;

    SDL_AudioSpec want{};
    want.freq = _core->sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
    want.callback = &Callback;
    want.userdata = _core.get();
    SDL_AudioSpec have{};
    // Rate, format and channels are ours to choose: SDL converts for the hardware.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (_device == 0) {
        Log::Warning(Tag, std::string("cannot open an audio device (") + SDL_GetError() + "); running silent");
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(Tag,
        std::string("audio device open: ") + (driver ? driver : "?") + ", " + std::to_string(_core->sampleRate)
            + " Hz, " + std::to_string(have.samples) + " frames");
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(_device, 0);
}

AudioSystem::~AudioSystem()
{
    // Closing waits for a callback in flight, so the core is never mixed
    // after this point through the device.
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    if (_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        // The core is shared and can outlive this object, so its raw mixer pointer is cleared
        // under the lock.
        std::lock_guard lock(_core->mutex);
        _core->mixer = nullptr;
    }
    _mixer._core.reset();
}

int AudioSystem::SampleRate() const
{
    return _core->sampleRate;
}

void AudioSystem::Update(float unscaledDeltaSeconds)
{
    _mixer.Update(unscaledDeltaSeconds);
}

std::vector<float> AudioSystem::MixRender(int frames)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * Channels);
    if (frames <= 0)
        return out;
    std::lock_guard lock(_core->mutex);
    _core->Render(out.data(), frames);
    return out;
}

void AudioSystem::SetPaused(bool paused)
{
    // Pauses only the device; MixRender still renders.
    if (_device != 0)
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

int AudioSystem::ActiveVoiceCount() const
{
    std::lock_guard lock(_core->mutex);
    return _core->ActiveVoiceCount();
}

} // namespace Engine
