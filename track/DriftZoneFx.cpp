/*
 * Turns the events of the neighbouring DriftZone into fireworks, haptic pulses and a message.
 * Awake has to find the zone before OnEnable can subscribe to it, and OnDisable drops the
 * subscriptions. Fireworks and services are looked up at each use, so when one is absent just its
 * share of the feedback is left out.
 */
#include "track/DriftZoneFx.h"

#include "core/HapticWrapper.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "track/DriftZone.h"
#include "track/IRoadFireworks.h"
#include "track/ITrackMessages.h"

namespace CodeBase::Logic::Track {

void DriftZoneFx::Awake()
{
    _zone = Engine::MakeHandle(GetComponent<DriftZone>());
}

void DriftZoneFx::OnEnable()
{
    DriftZone* zone = _zone.Get();
    if (!zone)
        return;
    _subscriptions += zone->Initialized.Subscribe([this] { OnInitialized(); });
    _subscriptions += zone->ZoneUpdating.Subscribe([this] { OnUpdating(); });
    _subscriptions += zone->ZoneComplete.Subscribe([this] { OnComplete(); });
}

void DriftZoneFx::OnDisable()
{
    _subscriptions.Clear();
}

IRoadFireworks* DriftZoneFx::Fireworks() const
{
    return GetObject()->GetComponentInChildren<IRoadFireworks>(true);
}

void DriftZoneFx::OnInitialized()
{
    const DriftZone* zone = _zone.Get();
    IRoadFireworks* fireworks = Fireworks();
    if (!zone || !fireworks)
        return;
    const TrackPoint end = zone->GetEndZoneTrackPoint();
    fireworks->Initialize(end.Position, end.Direction, end.RoadWith);
}

void DriftZoneFx::OnUpdating()
{
    const DriftZone* zone = _zone.Get();
    if (!zone)
        return;
    // Game time as the physics step sees it.
    const Engine::Time& time = GetTime();
    const float now = static_cast<float>(time.inFixedStep ? time.fixedTime : time.time);
    // At progress 0.5 the wait is 0.4 - 0.2 x 0.5 = 0.3 s.
    const float cooldown = HapticDefaultCooldown - HapticCooldownPerProgress * zone->Progress();
    // The last pulse time starts at 0, so the first pulse waits for the cooldown too.
    if (now - _lastHapticTime < cooldown)
        return;
    if (Services::Haptics::HapticWrapper* haptic = _services ? _services->HapticGate() : nullptr)
        haptic->TriggerSelect(1, PulseDelay);
    // Stored even when there is no haptic gate, so the rhythm does not depend on one being
    // present.
    _lastHapticTime = now;
}

void DriftZoneFx::Celebrate()
{
    if (IRoadFireworks* fireworks = Fireworks())
        fireworks->Play();
    if (Services::Haptics::HapticWrapper* haptic = _services ? _services->HapticGate() : nullptr)
        haptic->TriggerHeavyImpact();
}

void DriftZoneFx::OnComplete()
{
    // The flag guards this path alone; a direct call to Celebrate ignores it and shows no message.
    if (!CelebrateOnComplete)
        return;
    Celebrate();
    if (_services && _services->Messages)
        _services->Messages->ShowLocalizedUIMessage(
            PerfectKey, _services->PerfectColor, TrackMessagePlacement::Top, MessageDuration, MessageScale, 0.0f);
}

} // namespace CodeBase::Logic::Track
