#pragma once

#include <memory>

#include "engine/audio/AudioFwd.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/EngineSoundSettings.h"

namespace Engine {

namespace detail {
class EngineSynthGenerator;
}

// A car engine rendered live from two inputs, the current rpm and whether the
// throttle is open, in the voice of an EngineSoundSettings (one of the
// built-in engine kinds or authored settings).
//
// The car's engine model writes both inputs once per rendered frame; the
// mixing thread reads them without a lock and glides to new values over a
// few tens of milliseconds, so a jump in rpm (a gear change) sounds like an
// engine, not a click. Volume, mixer group and play/stop are those of
// Voice(). Scene objects use the EngineSound component, which owns one.
class EngineSoundSynth {
public:
    EngineSoundSynth(AudioSystem& system, const EngineSoundSettings& settings);
    ~EngineSoundSynth();
    EngineSoundSynth(const EngineSoundSynth&) = delete;
    EngineSoundSynth& operator=(const EngineSoundSynth&) = delete;

    // --- inputs -------------------------------------------------------------
    // Revolutions per minute; values below the engine's idle sound as idle,
    // values that are not finite are ignored.
    void SetCurrentRpm(float rpm);
    float CurrentRpm() const;
    void SetThrottle(bool open);
    bool Throttle() const;

    // --- output -------------------------------------------------------------
    void Play() { _voice.Play(); }
    void Stop() { _voice.Stop(); }
    bool IsPlaying() const { return _voice.IsPlaying(); }
    AudioVoice& Voice() { return _voice; }
    // The settings in use, after Sanitised().
    const EngineSoundSettings& Settings() const { return _settings; }

private:
    EngineSoundSettings _settings;
    std::shared_ptr<detail::EngineSynthGenerator> _generator;
    AudioVoice _voice;
};

} // namespace Engine
