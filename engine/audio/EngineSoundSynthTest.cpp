/*
 * Checks the engine synthesiser by rendering it offline and measuring the samples. Render builds a
 * fresh system and synth for each call and returns one settled channel, which the tests then judge
 * by its strongest frequency, its loudness or exact equality. Other tests cover input handling,
 * extreme settings and the numbering of the presets.
 */
#include "engine/audio/EngineSoundSynth.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"

namespace Engine {
namespace {

// Shared by the rendering and the frequency measurement, which must agree or the measured pitches
// would be scaled wrongly.
constexpr int Rate = 16000;

std::vector<float> LeftChannel(const std::vector<float>& stereo)
{
    std::vector<float> left(stereo.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = stereo[2 * i];
    return left;
}

// The strongest frequency between lo and hi (1 Hz steps), measured with a
// Hann-windowed Goertzel filter per step.
double DominantFrequency(const std::vector<float>& x, double lo, double hi)
{
    const std::size_t n = x.size();
    std::vector<double> windowed(n);
    // Fading both ends to zero limits the leakage of partials that do not fit a whole number of
    // cycles into the buffer.
    for (std::size_t i = 0; i < n; ++i)
        windowed[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1)));
    // A power below zero lets the first step win, so a silent buffer returns lo.
    double best = lo, bestPower = -1.0;
    for (double f = lo; f <= hi; f += 1.0) {
        const double k = 2.0 * std::cos(2.0 * std::numbers::pi * f / Rate);
        double s1 = 0.0, s2 = 0.0;
        for (double v : windowed) {
            const double s0 = v + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude at f follows from the last two filter states alone, without a
        // complex result.
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

double Rms(const std::vector<float>& x)
{
    // The input must not be empty, as the sum is divided by its size.
    double sum = 0.0;
    for (float v : x)
        sum += double(v) * v;
    return std::sqrt(sum / x.size());
}

// Half a second of the engine at a steady rpm, after its glide has settled.
std::vector<float> Render(const EngineSoundSettings& settings, float rpm, bool throttle)
{
    AudioSystem system(AudioSettings{.sampleRate = Rate, .openDevice = false});
    EngineSoundSynth synth(system, settings);
    synth.SetCurrentRpm(rpm);
    synth.SetThrottle(throttle);
    synth.Play();
    // This quarter second is discarded: it spans over eight rpm glide times of 30 ms and four
    // throttle glide times of 60 ms.
    system.MixRender(Rate / 4);
    return LeftChannel(system.MixRender(Rate / 2));
}

TEST(EngineSoundSynth, DominantFrequencyRisesWithRpmForEveryEngineKind)
{
    ASSERT_EQ(EngineSoundSettings::Presets().size(), 19u);
    for (const auto& preset : EngineSoundSettings::Presets()) {
        SCOPED_TRACE(preset.name);
        const double low = DominantFrequency(Render(preset, 2000.0f, true), 15.0, 600.0);
        // At 6000 rpm the highest firing frequency is that of the V10s, 100 * 5 = 500 Hz, which
        // still lies inside the search range.
        const double high = DominantFrequency(Render(preset, 6000.0f, true), 15.0, 600.0);
        // Triple the rpm should give triple the frequency; 2.5 leaves room for the 1 Hz search
        // steps.
        EXPECT_GT(high, low * 2.5);
        // The firing frequency is what the ear follows: rpm / 60 times pulses per turn.
        EXPECT_NEAR(low, 2000.0 / 60.0 * preset.firingPerRevolution, 2.0);
        EXPECT_NEAR(high, 6000.0 / 60.0 * preset.firingPerRevolution, 2.0);
    }
}

TEST(EngineSoundSynth, ClosedThrottleIsQuieter)
{
    for (const char* name : {"I4German", "V8Classic", "Truck"}) {
        SCOPED_TRACE(name);
        const auto settings = *EngineSoundSettings::Preset(name);
        // The closed-throttle gain alone is 0.5 of the open one, or 0.6 for Truck, and duller
        // overtones lower the level further.
        EXPECT_LT(Rms(Render(settings, 4000.0f, false)), 0.8 * Rms(Render(settings, 4000.0f, true)));
    }
}

TEST(EngineSoundSynth, StoppedOrBelowIdleInputsStillSoundLikeIdle)
{
    const auto settings = *EngineSoundSettings::Preset("V8Modern");
    // 700 / 60 * 4, about 46.7 Hz.
    const double idle = settings.idleRpm / 60.0 * settings.firingPerRevolution;
    EXPECT_NEAR(DominantFrequency(Render(settings, 0.0f, false), 15.0, 600.0), idle, 2.0);

    AudioSystem system(AudioSettings{.sampleRate = Rate, .openDevice = false});
    EngineSoundSynth synth(system, settings);
    synth.SetCurrentRpm(3000.0f);
    synth.SetCurrentRpm(NAN);
    EXPECT_FLOAT_EQ(synth.CurrentRpm(), 3000.0f);
}

TEST(EngineSoundSynth, HostileSettingsStillRenderASaneSignal)
{
    // After sanitising, firing is 2, idle 850, the maximum 20000 and the overtones 0.9, 0, 0.2,
    // 0.5 and 0.9; the infinite one takes its default.
    EngineSoundSettings wild;
    wild.firingPerRevolution = NAN;
    wild.idleRpm = -5.0f;
    wild.maxRpm = 1e9f;
    wild.overtones = {5.0f, -1.0f, INFINITY, 0.5f, 2.0f};
    wild.halfOrder = 7.0f;
    wild.noise = NAN;
    wild.whine = 3.0f;
    wild.whineOrder = 1e6f;
    wild.volume = 9.0f;
    AudioSystem system(AudioSettings{.sampleRate = Rate, .openDevice = false});
    EngineSoundSynth synth(system, wild);
    EXPECT_LT(synth.Settings().overtones[0], 1.0f);
    // Finite, so the setter stores it; the generator limits it to 20000 when it renders.
    synth.SetCurrentRpm(1e9f);
    synth.SetThrottle(true);
    synth.Voice().SetVolume(0.5f); // keeps the output limiter from hiding an overload
    synth.Play();
    const auto mix = system.MixRender(Rate / 4);
    double peak = 0.0;
    for (float v : mix) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, double(std::abs(v)));
    }
    // The generator's normalised output peaks at 1 at most, so a voice volume of 0.5 halves the
    // bound; the small margin covers float rounding.
    EXPECT_LE(peak, 0.5 + 1e-6);
    // Silence would pass the upper bound, so a minimum level is required too.
    EXPECT_GT(peak, 0.01);
}

TEST(EngineSoundSynth, SameInputsRenderTheSameSound)
{
    // Index 7, RotorTurbo, has a noise level of 0.12, so exact equality also covers the random
    // generator's fixed seed.
    const auto settings = EngineSoundSettings::PresetAt(7);
    EXPECT_EQ(Render(settings, 3500.0f, true), Render(settings, 3500.0f, true));
}

TEST(EngineSoundSettings, PresetsAreNumberedLikeTheCatalogue)
{
    EXPECT_EQ(EngineSoundSettings::PresetAt(0).name, "I4German");
    EXPECT_EQ(EngineSoundSettings::PresetAt(6).name, "Motorbike");
    EXPECT_EQ(EngineSoundSettings::PresetAt(18).name, "V10Italian");
    EXPECT_THROW(EngineSoundSettings::PresetAt(19), std::out_of_range);
    EXPECT_THROW(EngineSoundSettings::PresetAt(-1), std::out_of_range);
    EXPECT_FALSE(EngineSoundSettings::Preset("W16").has_value());
}

} // namespace
} // namespace Engine
