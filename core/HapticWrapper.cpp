/*
 * Turns trigger calls into device pulses and drops those the switch or the device's support rules
 * out. Construct has to come before Initialize, which reads the stored switch and the support
 * answer through the pointers it set. Patterns of several pulses send the first at once and leave
 * the rest to routines, which call the public triggers again and so pass the same test at their
 * own time.
 */
#include "core/HapticWrapper.h"

#include "engine/base/Log.h"
#include "engine/device/IHaptics.h"
#include "engine/prefs/IPreferenceStore.h"

namespace CodeBase::Services::Haptics {

void HapticWrapper::Construct(Engine::IPreferenceStore& preferences, Engine::IHaptics& haptics)
{
    _preferences = &preferences;
    _haptics = &haptics;
}

void HapticWrapper::Initialize()
{
    _isActive = LoadState();
    Setup();
}

bool HapticWrapper::LoadState() const
{
    // Without a store the switch reads as off, unlike a store that merely lacks the key, which
    // reads as on.
    return _preferences && _preferences->GetInt(HapticKey, 1) == 1;
}

void HapticWrapper::Setup()
{
    // The answer is kept, so a later change in the device shows only after another Setup.
    _isSupport = _haptics && _haptics->IsSupported();
}

bool HapticWrapper::ChangeState()
{
    _isActive = !_isActive;
    SaveState();
    Engine::Log::Info("Haptic", std::string("Save haptic: ") + (_isActive ? "True" : "False"));
    return _isActive;
}

void HapticWrapper::SaveState()
{
    if (_preferences)
        _preferences->SetInt(HapticKey, _isActive ? 1 : 0);
}

bool HapticWrapper::CanPulse() const
{
    return _isActive && _isSupport && _haptics;
}

void HapticWrapper::Pulse(Engine::HapticPulse pulse)
{
    if (CanPulse())
        _haptics->Pulse(pulse);
}

void HapticWrapper::TriggerSelect(int count, float delay)
{
    if (!CanPulse())
        return;
    _haptics->Pulse(Engine::HapticPulse::Selection);
    // A count of 3 pulses now, then the routine calls back with 2 and later with 1, which starts
    // no further routine. A closed gate returns above and so ends the chain.
    if (count > 1)
        _routines.Start(RepeatSelect(this, count, delay));
}

Engine::Routine HapticWrapper::RepeatSelect(HapticWrapper* self, int count, float delay)
{
    co_await Engine::WaitForSeconds(delay);
    self->TriggerSelect(count - 1, delay);
}

void HapticWrapper::TriggerSuccess()
{
    Pulse(Engine::HapticPulse::Success);
}
void HapticWrapper::TriggerWarning()
{
    Pulse(Engine::HapticPulse::Warning);
}
void HapticWrapper::TriggerFailure()
{
    Pulse(Engine::HapticPulse::Failure);
}
void HapticWrapper::TriggerLightImpact()
{
    Pulse(Engine::HapticPulse::LightImpact);
}
void HapticWrapper::TriggerMediumImpact()
{
    Pulse(Engine::HapticPulse::MediumImpact);
}
void HapticWrapper::TriggerHeavyImpact()
{
    Pulse(Engine::HapticPulse::HeavyImpact);
}

void HapticWrapper::TriggerSuccessHeavy(int, float)
{
    if (!CanPulse())
        return;
    _haptics->Pulse(Engine::HapticPulse::MediumImpact);
    _routines.Start(DelayedHeavy(this));
}

Engine::Routine HapticWrapper::DelayedHeavy(HapticWrapper* self)
{
    co_await Engine::WaitForSeconds(0.05f);
    self->TriggerHeavyImpact();
}

} // namespace CodeBase::Services::Haptics
