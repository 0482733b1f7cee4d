/*
 * Synthesises an engine sound sample by sample from two live inputs, rpm and throttle. The synth
 * object sanitises the settings, builds a generator from them and hands it to its voice; the
 * setters then just store into the generator's atomics. Each Generate call reads both inputs once,
 * glides towards them and sums firing tone, rumble, breath and whine. Phases, glides and noise
 * state persist between calls, so consecutive blocks join without a seam.
 */
#include "engine/audio/EngineSoundSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/AudioCore.h"

namespace Engine {

namespace detail {

// Runs on the mixing thread. The inputs are atomics so the main thread can
// write them every frame without taking the mixing lock.
class EngineSynthGenerator final : public AudioGenerator {
public:
    explicit EngineSynthGenerator(const EngineSoundSettings& settings)
        : _s(settings)
    {
        // Starting at idle avoids an audible run-up from 0 rpm in the first block.
        _rpm = _s.idleRpm;
        // The largest sum the partials can reach, so the output stays within -1..1. Noise counts
        // twice because the breath term is doubled. I4German gives 1 + 0.10 + 0.16 + 0 + 1.28 =
        // 2.54, a factor of about 0.39.
        float sum = 1.0f + _s.halfOrder + 2.0f * _s.noise + _s.whine;
        for (float o : _s.overtones)
            sum += o;
        _normal = 1.0f / sum;
    }

    std::atomic<float> rpm{0.0f};
    std::atomic<bool> throttle{false};

    void Generate(float* out, int frames, int sampleRate) override
    {
        constexpr double TwoPi = 2.0 * std::numbers::pi;
        const float rate = static_cast<float>(sampleRate);
        // Glide times: rpm 30 ms, throttle 60 ms (one-pole smoothing).
        const float rpmGlide = 1.0f - std::exp(-1.0f / (rate * 0.030f));
        const float throttleGlide = 1.0f - std::exp(-1.0f / (rate * 0.060f));
        const float noiseGlide = 1.0f - std::exp(-TwoPi * 1800.0 / rate); // breathing noise lowpass

        const float targetRpm = std::clamp(rpm.load(std::memory_order_relaxed), _s.idleRpm, 20000.0f);
        const float targetThrottle = throttle.load(std::memory_order_relaxed) ? 1.0f : 0.0f;

        for (int i = 0; i < frames; ++i) {
            _rpm += (targetRpm - _rpm) * rpmGlide;
            _throttle += (targetThrottle - _throttle) * throttleGlide;

            const double crankHz = _rpm / 60.0;
            const double firingHz = crankHz * _s.firingPerRevolution;
            // Phases are accumulated, not computed from time, so a change of rpm bends the pitch
            // without a jump. The rumble needs its own phase: half of the wrapped firing phase
            // would jump back at each wrap.
            _firing = std::fmod(_firing + firingHz / rate, 1.0);
            _half = std::fmod(_half + 0.5 * firingHz / rate, 1.0);
            _whinePhase = std::fmod(_whinePhase + crankHz * _s.whineOrder / rate, 1.0);

            const float load = std::min(_rpm / _s.maxRpm, 1.0f);
            // An open throttle at maximum rpm gives 1; a closed one with a scale of 0.5 at half
            // the maximum gives 0.5 * 0.8 = 0.4.
            const float brightness
                = (_s.offThrottleBrightness + (1.0f - _s.offThrottleBrightness) * _throttle) * (0.6f + 0.4f * load);

            // Firing frequency and its overtones, by the Chebyshev recurrence
            // sin(k x) = 2 cos(x) sin((k-1) x) - sin((k-2) x).
            const double x = TwoPi * _firing;
            const float s1 = static_cast<float>(std::sin(x));
            const float c2 = 2.0f * static_cast<float>(std::cos(x));
            // Starts from sin(0) and sin(x), so the first pass yields sin(2x). The scale is
            // multiplied by the brightness again for each overtone, so higher ones fade faster: at
            // 0.5 the factors are 0.5, 0.25, 0.125 and so on.
            float prev = 0.0f, curr = s1, tone = s1, scale = 1.0f;
            for (float level : _s.overtones) {
                const float next = c2 * curr - prev;
                prev = curr;
                curr = next;
                scale *= brightness;
                tone += level * scale * curr;
            }

            const float rumble = _s.halfOrder * static_cast<float>(std::sin(TwoPi * _half));

            // A xorshift step; the state must not be zero, or it would stay zero.
            _seed ^= _seed << 13;
            _seed ^= _seed >> 17;
            _seed ^= _seed << 5;
            const float white = static_cast<float>(_seed) / 2147483648.0f - 1.0f;
            _noise += (white - _noise) * noiseGlide;
            const float pulse = 0.5f + 0.5f * s1;
            const float breath = _s.noise * _noise * pulse * (0.4f + 0.6f * _throttle) * 2.0f;

            // Grows with the square of the load: half the maximum rpm gives a quarter of the
            // level. It fades out as the throttle closes.
            const float whine = _s.whine * _throttle * load * load * static_cast<float>(std::sin(TwoPi * _whinePhase));

            const float gain = _s.volume * (_s.offThrottleVolume + (1.0f - _s.offThrottleVolume) * _throttle);
            out[i] = gain * _normal * (tone + rumble + breath + whine);
        }
    }

private:
    const EngineSoundSettings _s;
    float _normal;
    float _rpm;
    float _throttle = 0.0f;
    double _firing = 0.0;
    double _half = 0.0;
    double _whinePhase = 0.0;
    float _noise = 0.0f;
    std::uint32_t _seed = 0x9E3779B9u; // fixed: the same input renders the same sound
};

} // namespace detail

// The generator is built from the sanitised member, which relies on _settings being declared
// before _generator.
EngineSoundSynth::EngineSoundSynth(AudioSystem& system, const EngineSoundSettings& settings)
    : _settings(settings.Sanitised())
    , _generator(std::make_shared<detail::EngineSynthGenerator>(_settings))
    , _voice(system)
{
    _voice.SetLoop(true);
    _voice.SetGenerator(_generator);
}

EngineSoundSynth::~EngineSoundSynth() = default;

void EngineSoundSynth::SetCurrentRpm(float rpm)
{
    // A NaN would survive the clamp in Generate and stay in the smoothed rpm for good, so the last
    // finite value is kept instead.
    if (std::isfinite(rpm))
        _generator->rpm.store(rpm, std::memory_order_relaxed);
}

float EngineSoundSynth::CurrentRpm() const
{
    // Returns the stored input, neither clamped to idle nor smoothed.
    return _generator->rpm.load(std::memory_order_relaxed);
}

void EngineSoundSynth::SetThrottle(bool open)
{
    _generator->throttle.store(open, std::memory_order_relaxed);
}

bool EngineSoundSynth::Throttle() const
{
    return _generator->throttle.load(std::memory_order_relaxed);
}

} // namespace Engine
