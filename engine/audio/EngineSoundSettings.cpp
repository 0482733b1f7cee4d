/*
 * Keeps a table of built-in engine voices and turns arbitrary settings into ones that can be
 * synthesised. The table is built on first use and shared from then on: lookup by index hands out
 * a reference into it, while lookup by name scans it and returns a copy. Sanitising leaves its
 * object untouched and returns an adjusted copy, in which bad values are either clamped or
 * replaced by the struct's defaults.
 */
#include "engine/audio/EngineSoundSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// Leaves the off-throttle fields and the volume at the struct's defaults, so a preset that needs
// another value there must set it afterwards. Without the last two arguments the whine is silent.
EngineSoundSettings Make(std::string name, float firing, float idle, float max, std::array<float, 5> overtones,
    float half, float noise, float whine = 0.0f, float whineOrder = 0.0f)
{
    EngineSoundSettings s;
    s.name = std::move(name);
    s.firingPerRevolution = firing;
    s.idleRpm = idle;
    s.maxRpm = max;
    s.overtones = overtones;
    s.halfOrder = half;
    s.noise = noise;
    s.whine = whine;
    s.whineOrder = whineOrder;
    return s;
}

// Voicing notes: inline engines are even-firing, so little half-order; the
// cross-plane V8s burble (strong half order) while the flat-plane Italian one
// screams (bright overtones, hardly any burble); turbos whine high above the
// crank, belt-driven superchargers lower; the diesel truck idles low and
// clatters (noise).
std::vector<EngineSoundSettings> BuildPresets()
{
    // An entry's position is its public number, so inserting a kind anywhere but at the end would
    // shift the indices after it.
    std::vector<EngineSoundSettings> p;
    p.push_back(Make("I4German", 2, 850, 6800, {0.55f, 0.35f, 0.20f, 0.12f, 0.06f}, 0.10f, 0.08f));
    p.push_back(Make("I4Japan", 2, 900, 8000, {0.60f, 0.45f, 0.30f, 0.20f, 0.12f}, 0.05f, 0.10f));
    p.push_back(Make("I4JapanTurbo", 2, 900, 7800, {0.60f, 0.42f, 0.28f, 0.18f, 0.10f}, 0.05f, 0.14f, 0.15f, 22));
    p.push_back(Make("I6German", 3, 750, 7000, {0.45f, 0.30f, 0.22f, 0.15f, 0.10f}, 0.04f, 0.06f));
    p.push_back(Make("I6JapanTurbo", 3, 850, 7500, {0.50f, 0.40f, 0.28f, 0.18f, 0.10f}, 0.05f, 0.10f, 0.18f, 24));
    p.push_back(Make("I6Turbo", 3, 800, 6800, {0.42f, 0.30f, 0.20f, 0.12f, 0.08f}, 0.06f, 0.10f, 0.14f, 20));
    p.push_back(Make("Motorbike", 1, 1100, 11000, {0.65f, 0.50f, 0.35f, 0.22f, 0.15f}, 0.35f, 0.15f));
    p.push_back(Make("RotorTurbo", 2, 1000, 9000, {0.30f, 0.20f, 0.10f, 0.05f, 0.03f}, 0.0f, 0.12f, 0.16f, 26));
    p.push_back(Make("Truck", 3, 600, 3200, {0.50f, 0.40f, 0.30f, 0.22f, 0.15f}, 0.25f, 0.22f, 0.10f, 14));
    p.push_back(Make("V8Classic", 4, 700, 6000, {0.40f, 0.25f, 0.15f, 0.08f, 0.05f}, 0.55f, 0.10f));
    // The V8Classic voice plus a whine: at 6000 rpm the crank turns 100 times a second, so order 9
    // puts the whine at 900 Hz.
    p.push_back(Make("V8ClassicCharger", 4, 700, 6000, {0.40f, 0.25f, 0.15f, 0.08f, 0.05f}, 0.55f, 0.10f, 0.20f, 9));
    p.push_back(Make("V8Modern", 4, 700, 6800, {0.45f, 0.30f, 0.18f, 0.10f, 0.06f}, 0.40f, 0.08f));
    p.push_back(Make("V8ModernCharger", 4, 700, 6800, {0.45f, 0.30f, 0.18f, 0.10f, 0.06f}, 0.40f, 0.08f, 0.18f, 11));
    p.push_back(Make("V8Bastion", 4, 650, 6200, {0.38f, 0.22f, 0.12f, 0.08f, 0.04f}, 0.60f, 0.12f));
    p.push_back(Make("V8German", 4, 750, 7200, {0.50f, 0.32f, 0.20f, 0.12f, 0.08f}, 0.30f, 0.08f, 0.10f, 20));
    p.push_back(Make("V8Italian", 4, 900, 8500, {0.62f, 0.45f, 0.30f, 0.20f, 0.12f}, 0.08f, 0.10f));
    p.push_back(Make("V8Highland", 4, 700, 6500, {0.42f, 0.28f, 0.16f, 0.10f, 0.05f}, 0.45f, 0.10f, 0.12f, 10));
    p.push_back(Make("V10German", 5, 850, 8500, {0.55f, 0.40f, 0.28f, 0.18f, 0.10f}, 0.12f, 0.08f));
    p.push_back(Make("V10Italian", 5, 950, 8700, {0.65f, 0.50f, 0.35f, 0.24f, 0.15f}, 0.10f, 0.10f));
    // Index 8 is the Truck entry, so this line depends on the push order above.
    p[8].offThrottleVolume = 0.6f; // a diesel stays loud on the overrun
    return p;
}

// The finite test comes first because clamp would pass NaN straight through. Infinity also takes
// the fallback, not the upper limit.
float Level(float value, float fallback, float high = 1.0f)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, high) : fallback;
}

} // namespace

std::span<const EngineSoundSettings> EngineSoundSettings::Presets()
{
    // Initialised once, even if first calls coincide, and not changed afterwards, so spans and
    // references into it stay valid while the program runs.
    static const std::vector<EngineSoundSettings> presets = BuildPresets();
    return presets;
}

const EngineSoundSettings& EngineSoundSettings::PresetAt(int index)
{
    const auto presets = Presets();
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size())
        throw std::out_of_range("EngineSoundSettings::PresetAt: no engine sound type " + std::to_string(index));
    return presets[static_cast<std::size_t>(index)];
}

std::optional<EngineSoundSettings> EngineSoundSettings::Preset(std::string_view name)
{
    for (const auto& preset : Presets())
        if (preset.name == name)
            return preset;
    return std::nullopt;
}

EngineSoundSettings EngineSoundSettings::Sanitised() const
{
    const EngineSoundSettings d;
    EngineSoundSettings s = *this;
    // A value that is too small takes the default, while one that is too large is capped: 0.3
    // becomes 2, 20 becomes 12.
    s.firingPerRevolution = std::isfinite(firingPerRevolution) && firingPerRevolution >= 0.5f
        ? std::min(firingPerRevolution, 12.0f)
        : d.firingPerRevolution;
    // Settled before the idle speed, which is limited to half of this corrected maximum, not of
    // the raw one.
    s.maxRpm = std::isfinite(maxRpm) && maxRpm >= 500.0f ? std::min(maxRpm, 20000.0f) : d.maxRpm;
    // The default idle needs the same limit: with a maximum of 1000 rpm, an idle of 850 and an
    // invalid one both end at 500.
    s.idleRpm = std::isfinite(idleRpm) && idleRpm >= 100.0f ? std::min(idleRpm, s.maxRpm * 0.5f)
                                                            : std::min(d.idleRpm, s.maxRpm * 0.5f);
    for (std::size_t i = 0; i < s.overtones.size(); ++i)
        s.overtones[i] = Level(overtones[i], d.overtones[i], 0.9f);
    s.halfOrder = Level(halfOrder, d.halfOrder, 0.9f);
    s.noise = Level(noise, d.noise);
    s.whine = Level(whine, d.whine);
    s.whineOrder = Level(whineOrder, d.whineOrder, 60.0f);
    s.offThrottleVolume = Level(offThrottleVolume, d.offThrottleVolume);
    s.offThrottleBrightness = Level(offThrottleBrightness, d.offThrottleBrightness);
    s.volume = Level(volume, d.volume);
    return s;
}

} // namespace Engine
