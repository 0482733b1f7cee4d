#pragma once

#include <string_view>

#include "engine/device/DeviceFwd.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace Engine {
enum class HapticPulse;
} // namespace Engine

namespace CodeBase::Services::Haptics {

// The one gate to the device's haptic pulses, a component on the gameplay
// scene's root. Every pulse is dropped unless the player has haptics on and
// the device supports them, tested at the moment of each pulse.
//
// The switch is the integer preference "Haptic": 1 on, anything else off,
// absent on. It is stored without a flush (the next record save or the app
// pausing writes it out).
//
//     haptic.Construct(preferences, deviceHaptics);   // by the scene root
//     haptic.Initialize();                            // switch and support
//     haptic.TriggerSelect(2, 0.05f);
class HapticWrapper : public Engine::Component {
public:
    static constexpr std::string_view HapticKey = "Haptic";

    // Where the switch is stored and the device backend; both outlive the
    // component. Without them every pulse is dropped.
    void Construct(Engine::IPreferenceStore& preferences, Engine::IHaptics& haptics);

    // IsActive from the stored switch, then Setup.
    void Initialize();
    // The stored switch, read with default 1, equals 1.
    bool LoadState() const;
    // Takes the device's support answer (none on desktop).
    void Setup();

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }
    bool IsSupported() const { return _isSupport; }

    // Flips the switch, stores it, logs "Save haptic: True|False" and returns
    // the new state.
    bool ChangeState();
    void SaveState();

    // `count` selection pulses `delay` seconds of game time apart; each
    // repetition tests the switch again.
    void TriggerSelect(int count, float delay);
    virtual void TriggerSuccess();
    void TriggerWarning();
    void TriggerFailure();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    virtual void TriggerHeavyImpact();
    // A medium pulse now and a heavy one 0.05 s of game time later; the
    // arguments are not used.
    void TriggerSuccessHeavy(int count, float delay);

private:
    bool CanPulse() const;
    void Pulse(Engine::HapticPulse pulse);
    static Engine::Routine RepeatSelect(HapticWrapper* self, int count, float delay);
    static Engine::Routine DelayedHeavy(HapticWrapper* self);

    Engine::IPreferenceStore* _preferences = nullptr;
    Engine::IHaptics* _haptics = nullptr;
    bool _isActive = false;
    bool _isSupport = false;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Services::Haptics
