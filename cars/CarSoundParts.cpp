/*
 * Turns car events and per-frame car values into playing audio sources. Each part makes its
 * sources in Awake, subscribes in OnEnable and drops the subscription in OnDisable. The
 * afterburner and the tyres also run every frame, easing a stored value towards the car's and
 * deriving volume and pitch from it; hits, gear clunks and coin chimes act only inside their event
 * handlers. Handles are checked before use, so a part without its source or car does nothing
 * audible.
 */
#include "cars/CarSoundParts.h"

#include <cmath>

#include "cars/CarTransmissionModel.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace CodeBase::Cars::Core {

using Engine::Mathf::Clamp01;

Engine::AudioSource& AddCarSoundSource(
    Engine::Component& owner, const ClipPtr& clip, float volume, bool loop, const Engine::AudioMixerGroup* group)
{
    auto& source = owner.GetObject()->AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(clip);
    source.SetVolume(volume);
    source.SetPitch(1.0f);
    source.SetLoop(loop);
    // Without a group the source keeps its default output.
    if (group)
        source.SetOutputGroup(group);
    return source;
}

// --- afterburner ------------------------------------------------------------------------------

namespace {
constexpr float BurningFlame = 0.3f; // a flame above this is still burning: no second ignition
constexpr float FlameEase = 0.15f;
constexpr float FlamePitchGain = 0.45f;
constexpr float IgnitionPitch = 0.7f;
constexpr float SkidEase = 0.15f;
constexpr float SkidPitchGain = 0.11f;
constexpr float SkidFeverPitchGain = 0.16f;
constexpr float BandVolumeFloor = 0.3f;
constexpr float ShiftPitchMin = 0.8f;
constexpr float ShiftPitchMax = 1.2f;
} // namespace

void AfterburnerSound::Awake()
{
    _ignition = Engine::MakeHandle(&AddCarSoundSource(*this, _ignitionClip, _masterVolume, false, _audioMixerGroup));
    _flame = Engine::MakeHandle(&AddCarSoundSource(*this, _flameClip, _masterVolume, true, _audioMixerGroup));
}

void AfterburnerSound::OnEnable()
{
    // Resetting first leaves no old subscription behind when there is no fever controller to
    // replace it.
    _started.Reset();
    if (FeverModeController* fever = _feverMode.Get())
        _started = fever->Started.Subscribe([this] { OnFeverStarted(); });
}

void AfterburnerSound::OnDisable()
{
    _started.Reset();
}

void AfterburnerSound::Initialize()
{
    Stop();
    // New sources start at pitch 1, so the lower ignition pitch applies only once this has run.
    if (Engine::AudioSource* ignition = _ignition.Get())
        ignition->SetPitch(IgnitionPitch);
}

void AfterburnerSound::Stop()
{
    // Clearing the eased value as well lets the next fever start pass the burning check and ignite
    // again.
    _flameValue = 0.0f;
    if (Engine::AudioSource* flame = _flame.Get()) {
        flame->Stop();
        flame->SetVolume(0.0f);
    }
}

void AfterburnerSound::OnFeverStarted()
{
    // A restart while the roar is loud keeps it going without a second whoomp. At fever 1 the
    // flame passes 0.3 on the third update: 0.15, 0.2775, 0.386.
    if (_flameValue > BurningFlame)
        return;
    if (Engine::AudioSource* ignition = _ignition.Get())
        ignition->Play();
    if (Engine::AudioSource* flame = _flame.Get())
        flame->Play();
}

void AfterburnerSound::Update()
{
    const FeverModeController* fever = _feverMode.Get();
    Engine::AudioSource* flame = _flame.Get();
    if (!fever || !flame)
        return;
    const float value = fever->FeverValue();
    if (value != 0.0f) {
        // Closes 15% of the gap per update, whatever the frame time, so the rise depends on frame
        // rate. From rest at fever 1 the flame becomes 0.15, which gives volume 0.12 with a master
        // of 0.8 and strength 1.
        _flameValue += (value - _flameValue) * FlameEase;
        flame->SetVolume(_masterVolume * _flameValue * _flameStrength);
        flame->SetPitch(1.0f + _flameValue * FlamePitchGain);
    } else if (flame->IsPlaying()) {
        // A fever of exactly 0 cuts the roar at once, with no fade. The playing check keeps this
        // from repeating every idle frame.
        Stop();
    }
}

// --- tyres ---------------------------------------------------------------------------------------

void TiresSound::Awake()
{
    // Starts at volume 0 because the loop runs from engine start, skidding or not; Update alone
    // makes it audible.
    _source = Engine::MakeHandle(&AddCarSoundSource(*this, _soundClip, 0.0f, true, _audioMixerGroup));
}

void TiresSound::OnEnable()
{
    _startEngine.Reset();
    if (CarController* car = _car.Get()) {
        _startEngine = car->OnStartEngine.Subscribe([this] {
            if (Engine::AudioSource* source = _source.Get())
                source->Play();
        });
    }
}

void TiresSound::OnDisable()
{
    _startEngine.Reset();
}

void TiresSound::Initialize()
{
    _skidValue = 0.0f;
    if (Engine::AudioSource* source = _source.Get())
        source->Stop();
}

void TiresSound::Update()
{
    const CarController* car = _car.Get();
    Engine::AudioSource* source = _source.Get();
    if (!car || !source)
        return;
    // The threshold is subtracted, not just compared, so the squeal grows from 0 instead of
    // jumping in. Drift 0.6 gives target 0.5, and the first update from rest reaches 0.075.
    const float target = Clamp01(car->DriftValue() - SkidThreshold);
    _skidValue += (target - _skidValue) * SkidEase;
    source->SetVolume(_skidValue * _masterVolume);
    // Fever raises the pitch only in proportion to the squeal. With both at 0.5 the pitch is 1 +
    // 0.055 + 0.04 = 1.095.
    source->SetPitch(1.0f + _skidValue * SkidPitchGain + car->FeverValue() * _skidValue * SkidFeverPitchGain);
}

// --- hits --------------------------------------------------------------------------------------------

float HitSoundSample::GetVolume(float impact) const
{
    // Measures the whole impact against this band's width, not the part beyond earlier bands. The
    // floor keeps weak hits audible: 20 in a band of 200 gives 0.1 + 0.3 = 0.4 of the master
    // volume.
    return _masterVolume * Clamp01(impact / MaxImpactValue + BandVolumeFloor);
}

int CollisionSound::SampleIndexFor(const std::vector<HitSoundSample>& samples, float impact)
{
    // Consecutive bands, each as wide as its MaxImpactValue: remember every
    // band the running remainder was still above 0 on entering.
    int index = -1;
    // With widths 50, 100, 200 an impact of 120 enters the bands with 120, 70 and -30 left, so
    // index 1 wins. Exactly 50 leaves 0 and stays in band 0.
    float remainder = impact;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (remainder > 0.0f)
            index = static_cast<int>(i);
        remainder -= samples[i].MaxImpactValue;
    }
    // An impact of 0 or less enters no band and falls back to the first.
    return samples.empty() ? -1 : std::max(index, 0);
}

void CollisionSound::Awake()
{
    _source = Engine::MakeHandle(&AddCarSoundSource(*this, nullptr, 0.0f, false, _audioMixerGroup));
}

void CollisionSound::OnEnable()
{
    _collided.Reset();
    if (CarController* car = _car.Get())
        _collided = car->Collided.Subscribe([this](const Engine::Collision&, float impulse) { OnImpact(impulse); });
}

void CollisionSound::OnDisable()
{
    _collided.Reset();
}

void CollisionSound::OnImpact(float impulse)
{
    const double now = GetTime().time;
    // The negated comparison also rejects a NaN impulse. The empty check must come before the
    // lookup, whose -1 would become a huge index.
    if (now < _nextPlayTime || !(impulse >= ImpactThreshold) || _samples.empty())
        return;
    const HitSoundSample& sample = _samples[static_cast<std::size_t>(SampleIndexFor(_samples, impulse))];
    if (Engine::AudioSource* source = _source.Get()) {
        source->SetVolume(_masterVolume * sample.GetVolume(impulse));
        source->SetClip(sample.Clip);
        source->Play();
    }
    // The hit that played sets the wait. Hits dropped meanwhile are not queued and do not extend
    // it, even when they are harder.
    _nextPlayTime = now + sample.Cooldown;
}

// --- gear shift ----------------------------------------------------------------------------------------

void TransmissionSound::Awake()
{
    _source = Engine::MakeHandle(&AddCarSoundSource(*this, _shiftGearClip, _masterVolume, false, _audioMixerGroup));
}

void TransmissionSound::Construct(CarTransmissionModel& transmission, Engine::Random* random)
{
    _transmissionModel = &transmission;
    // The source exists only after Awake; called earlier, this would leave the pitch at 1.
    if (Engine::AudioSource* source = _source.Get())
        source->SetPitch(random ? random->Range(ShiftPitchMin, ShiftPitchMax) : 1.0f);
    // Heard only from the next enable: the hub's object is switched with the
    // sound-effects channel, which brings every part back subscribed.
}

void TransmissionSound::OnEnable()
{
    Subscribe();
}

void TransmissionSound::OnDisable()
{
    _gearChanged.Reset();
}

void TransmissionSound::Subscribe()
{
    _gearChanged.Reset();
    // The first enable can come before Construct, when there is no gearbox to listen to.
    if (!_transmissionModel)
        return;
    _gearChanged = _transmissionModel->GearChanged.Subscribe([this] {
        // Counts events heard, even when no source can play.
        ++_plays;
        if (Engine::AudioSource* source = _source.Get())
            source->Play();
    });
}

// --- coins -------------------------------------------------------------------------------------------------

void CoinsCollectSound::Awake()
{
    _source = Engine::MakeHandle(&AddCarSoundSource(*this, _coinCollectClip, _masterVolume, false, _audioMixerGroup));
}

void CoinsCollectSound::OnEnable()
{
    _collected.Reset();
    if (CarCoinCollector* collector = _collector.Get()) {
        _collected = collector->Collected.Subscribe([this] {
            ++_plays;
            if (Engine::AudioSource* source = _source.Get()) {
                source->Stop();
                source->Play();
            }
        });
    }
}

void CoinsCollectSound::OnDisable()
{
    _collected.Reset();
}

} // namespace CodeBase::Cars::Core
