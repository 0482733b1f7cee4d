#pragma once

#include <string_view>

namespace Engine {

// The kinds of pulse the game asks of the device's vibration motor.
enum class HapticPulse {
    Selection, // a light tick, as when a picker moves one step
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

// "Selection", "Success", ... for logs and test messages.
constexpr std::string_view HapticPulseName(HapticPulse pulse)
{
    switch (pulse) {
    case HapticPulse::Selection: return "Selection";
    case HapticPulse::Success: return "Success";
    case HapticPulse::Warning: return "Warning";
    case HapticPulse::Failure: return "Failure";
    case HapticPulse::LightImpact: return "LightImpact";
    case HapticPulse::MediumImpact: return "MediumImpact";
    case HapticPulse::HeavyImpact: return "HeavyImpact";
    }
    return "?";
}

// The device's haptics. The game's own gate (the player's switch) sits above
// this; a backend only says whether it can pulse and does so when asked. Main
// thread only.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Whether the device has haptics at all. Asked once when the game sets its
    // gate up; a backend's answer does not change during a run.
    virtual bool IsSupported() const = 0;

    // Fires one pulse now. A backend without haptics does nothing.
    virtual void Pulse(HapticPulse pulse) = 0;
};

} // namespace Engine
