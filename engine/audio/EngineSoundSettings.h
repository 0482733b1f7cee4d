#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// How one kind of engine sounds: the voice of an EngineSoundSynth.
//
// The synthesiser plays the engine's firing frequency (rpm / 60 times
// firingPerRevolution) with its overtones, a rumble at half that rate
// (uneven firing, the burble of a cross-plane V8), breathing noise shaped by
// the firing pulses and an optional turbo or supercharger whine tied to the
// crank speed. A closed throttle makes the engine quieter and duller.
struct EngineSoundSettings {
    std::string name;
    // Firing pulses per crank revolution: half the cylinder count of a
    // four-stroke engine (a four 2, a six 3, a V8 4, a V10 5); a two-rotor
    // rotary fires twice per shaft turn.
    float firingPerRevolution = 2.0f;
    // The sound never drops below idle, even when the rpm input is 0.
    float idleRpm = 850.0f;
    // Rpm at which the sound is at its brightest and the whine at its loudest.
    float maxRpm = 7000.0f;
    // Levels of the 2nd to 6th multiple of the firing frequency, relative to
    // the firing frequency itself (level 1); each below 1, so the firing
    // frequency stays the loudest partial.
    std::array<float, 5> overtones{0.5f, 0.3f, 0.2f, 0.1f, 0.05f};
    float halfOrder = 0.1f; // level of the half-firing-rate rumble, 0..1
    float noise = 0.08f; // level of the breathing noise, 0..1
    float whine = 0.0f; // level of a charger whine at maximum rpm, 0..1
    float whineOrder = 0.0f; // whine frequency as a multiple of the crank rate
    float offThrottleVolume = 0.5f; // loudness with the throttle closed, 0..1
    float offThrottleBrightness = 0.5f; // overtone scale with the throttle closed, 0..1
    float volume = 0.8f; // overall loudness, 0..1

    // The built-in engine kinds, in the order the car catalogue numbers its
    // engine sound types (0 to 18): "I4German", "I4Japan", "I4JapanTurbo",
    // "I6German", "I6JapanTurbo", "I6Turbo", "Motorbike", "RotorTurbo",
    // "Truck", "V8Classic", "V8ClassicCharger", "V8Modern", "V8ModernCharger",
    // "V8Bastion", "V8German", "V8Italian", "V8Highland", "V10German",
    // "V10Italian".
    static std::span<const EngineSoundSettings> Presets();
    // By index into Presets(); throws std::out_of_range outside 0..18.
    static const EngineSoundSettings& PresetAt(int index);
    // By name; empty for an unknown name.
    static std::optional<EngineSoundSettings> Preset(std::string_view name);

    // The same settings with every value brought into its range (levels
    // 0..1, overtones below 1, rpm positive, idle below the maximum), and
    // non-finite values replaced by the defaults. The synthesiser applies it
    // to whatever it is given, so authored data cannot make it misbehave.
    EngineSoundSettings Sanitised() const;
};

} // namespace Engine
