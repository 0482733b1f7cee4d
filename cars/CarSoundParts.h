#pragma once

// The sound parts of a car, each a component under the car's sound hub that
// owns its audio sources (added to its own object when it wakes: not
// playing, pitch 1 unless said, routed to its mixer group when one is set).
// They listen to their event sources only while enabled, so switching the
// hub's object off and on unsubscribes and resubscribes them.

#include <memory>
#include <vector>

#include "cars/CarCoinCollector.h"
#include "cars/CarController.h"
#include "cars/CarsFwd.h"
#include "cars/FeverModeController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

using ClipPtr = std::shared_ptr<const Engine::AudioClip>;

// Adds a source to `owner`'s object with the given clip, volume and loop flag.
Engine::AudioSource& AddCarSoundSource(
    Engine::Component& owner, const ClipPtr& clip, float volume, bool loop, const Engine::AudioMixerGroup* group);

// The fever boost's flame: an ignition whoomp when the fever starts (unless
// the flame still burns above 0.3) and a looped roar that follows the fever
// value, louder and higher as it rises (pitch 1 + 0.45 x flame).
class AfterburnerSound : public Engine::Component {
public:
    float _masterVolume = 1.0f;
    float _flameStrength = 1.0f;
    ClipPtr _ignitionClip;
    ClipPtr _flameClip;
    Engine::Handle<FeverModeController> _feverMode;
    const Engine::AudioMixerGroup* _audioMixerGroup = nullptr;

    // Stops, and sets the ignition's pitch to 0.7.
    void Initialize();
    void Stop();
    float FlameValue() const { return _flameValue; }
    Engine::AudioSource* Flame() const { return _flame.Get(); }
    Engine::AudioSource* Ignition() const { return _ignition.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFeverStarted();
    Engine::Handle<Engine::AudioSource> _ignition;
    Engine::Handle<Engine::AudioSource> _flame;
    float _flameValue = 0.0f;
    Engine::Subscription _started;
};

// Tyre squeal while drifting: the looped squeal eases (0.15 a frame) towards
// clamp01(drift - 0.1); pitch rises with the squeal and with the fever. The
// loop starts with the car's engine.
class TiresSound : public Engine::Component {
public:
    static constexpr float SkidThreshold = 0.1f;
    float _masterVolume = 0.7f;
    Engine::Handle<CarController> _car;
    ClipPtr _soundClip;
    const Engine::AudioMixerGroup* _audioMixerGroup = nullptr;

    // Squeal 0, the loop stopped.
    void Initialize();
    float SkidValue() const { return _skidValue; }
    Engine::AudioSource* Source() const { return _source.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Handle<Engine::AudioSource> _source;
    float _skidValue = 0.0f;
    Engine::Subscription _startEngine;
};

// One band of hit sounds: impacts up to MaxImpactValue beyond the previous
// bands play this clip.
struct HitSoundSample {
    float _masterVolume = 1.0f;
    float MaxImpactValue = 100.0f; // N s, the band's width
    ClipPtr Clip;
    float Cooldown = 0.4f; // seconds before the next hit may sound
    float GetVolume(float impact) const;
};

// Hits on the car's contacts (impulse 15 N s and up), the sample chosen by
// impact band, at most one per sample cooldown.
class CollisionSound : public Engine::Component {
public:
    static constexpr float ImpactThreshold = 15.0f;
    float _masterVolume = 1.0f;
    Engine::Handle<CarController> _car;
    const Engine::AudioMixerGroup* _audioMixerGroup = nullptr;
    std::vector<HitSoundSample> _samples;

    // The band that holds `impact`; the last one beyond every band; -1 with no samples.
    static int SampleIndexFor(const std::vector<HitSoundSample>& samples, float impact);
    // What a contact with this impulse does; also the car's Collided handler.
    void OnImpact(float impulse);
    Engine::AudioSource* Source() const { return _source.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::AudioSource> _source;
    double _nextPlayTime = 0.0;
    Engine::Subscription _collided;
};

// The gear-change clunk on each GearChanged of the car sound's gearbox, at
// a pitch drawn once from 0.8..1.2.
class TransmissionSound : public Engine::Component {
public:
    float _masterVolume = 1.0f;
    ClipPtr _shiftGearClip;
    const Engine::AudioMixerGroup* _audioMixerGroup = nullptr;

    // The gearbox must outlive the component; `random` (may be null: pitch 1)
    // draws the pitch.
    void Construct(CarTransmissionModel& transmission, Engine::Random* random);
    Engine::AudioSource* Source() const { return _source.Get(); }
    int Plays() const { return _plays; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    Engine::Handle<Engine::AudioSource> _source;
    CarTransmissionModel* _transmissionModel = nullptr;
    Engine::Subscription _gearChanged;
    int _plays = 0;
};

// The coin chime, restarted on each pick-up of the car's coin collector.
class CoinsCollectSound : public Engine::Component {
public:
    float _masterVolume = 1.0f;
    Engine::Handle<CarCoinCollector> _collector;
    const Engine::AudioMixerGroup* _audioMixerGroup = nullptr;
    ClipPtr _coinCollectClip;

    Engine::AudioSource* Source() const { return _source.Get(); }
    int Plays() const { return _plays; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::AudioSource> _source;
    Engine::Subscription _collected;
    int _plays = 0;
};

} // namespace CodeBase::Cars::Core
