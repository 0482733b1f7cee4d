#pragma once

#include <memory>

#include "engine/audio/AudioFwd.h"
#include "engine/audio/EngineSoundSettings.h"
#include "engine/scene/Component.h"

namespace Engine {

// A car engine's sound on a scene object: an EngineSoundSynth, through the
// world's AudioSubsystem, that sounds while the component is enabled on an
// active object. The car's engine model writes the current rpm and the
// throttle once per rendered frame.
class EngineSound : public Component {
public:
    EngineSound();
    explicit EngineSound(const EngineSoundSettings& settings);
    ~EngineSound() override;

    // Which engine it sounds like; changing it restarts the synthesiser.
    void SetSettings(const EngineSoundSettings& settings);
    const EngineSoundSettings& Settings() const { return _settings; }

    void SetCurrentRpm(float rpm);
    float CurrentRpm() const { return _rpm; }
    void SetThrottle(bool open);
    bool Throttle() const { return _throttle; }

    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetOutputGroup(const AudioMixerGroup* group);
    const AudioMixerGroup* OutputGroup() const { return _group; }

    bool IsPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Build();

    EngineSoundSettings _settings;
    std::unique_ptr<EngineSoundSynth> _synth; // made on Awake when the world has audio
    const AudioMixerGroup* _group = nullptr;
    float _rpm = 0.0f;
    float _volume = 1.0f;
    bool _throttle = false;
};

} // namespace Engine
