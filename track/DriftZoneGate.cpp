/*
 * Stands a marker line on a zone's road and reacts when the player's car enters its trigger. Awake
 * gathers the companions, Initialize places the gate, and OnEnable ties the trigger to OnPassed,
 * which ResetState later undoes. The road is sampled through the zone's DriftZoneMesh, so the zone
 * has to be built before the gate is initialised.
 */
#include "track/DriftZoneGate.h"

#include <cmath>

#include "core/HapticWrapper.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "track/DriftZoneConfiguration.h"
#include "track/DriftZoneMesh.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"

namespace CodeBase::Logic::Track {

void DriftZoneGate::Awake()
{
    // A zone given through SetZone before waking is kept; the parents are searched just when there
    // is none.
    if (!_zone.Get())
        _zone = Engine::MakeHandle(GetComponentInParent<DriftZoneConfiguration>(true));
    Engine::Transform* line = GetTransform().Find(LineName);
    _line = line ? line->GetObject().GetHandle() : Engine::Handle<Engine::Object>{};
    _color = Engine::MakeHandle(GetObject()->GetComponentInChildren<PropertyBlockColor>(true));
    _observer = Engine::MakeHandle(GetObject()->GetComponentInChildren<PlayerCarEnterObserver>(true));
}

void DriftZoneGate::SetZone(DriftZoneConfiguration* zone)
{
    _zone = Engine::MakeHandle(zone);
}

float DriftZoneGate::ZoneWidth() const
{
    const DriftZoneConfiguration* zone = _zone.Get();
    return zone ? zone->Width : 0.0f;
}

void DriftZoneGate::Initialize(float roadWidth)
{
    DriftZoneConfiguration* zone = _zone.Get();
    DriftZoneMesh* mesh = zone ? zone->GetObject()->GetComponentInChildren<DriftZoneMesh>(true) : nullptr;
    Engine::Spline* spline = zone ? zone->Spline() : nullptr;
    if (!zone || !spline || !mesh) {
        Engine::Log::Error("Track", "Drift zone gate '" + GetObject()->Name() + "' has no zone assigned");
        return;
    }
    double p = zone->FromRange;
    // Travel gets the distance without its sign, and the sign picks the direction: -5 goes 5
    // metres backward from FromRange. A zero offset skips the walk and keeps FromRange exactly.
    if (Offset != NoOffset)
        p = spline->Travel(zone->FromRange, std::abs(Offset),
            Offset > 0.0f ? Engine::TravelDirection::Forward : Engine::TravelDirection::Backward);
    const Engine::SplineSample sample = mesh->Evaluate(p);
    // The length is compared squared, so the limit is a direction 0.01 long; a rotation cannot be
    // derived from a vector of no length.
    if (sample.forward.SqrMagnitude() < MinDirection)
        return;
    // The side shift follows the road's own right vector, so it stays across the road on bends.
    GetTransform().SetPositionAndRotation(
        sample.position + sample.right * SideOffset, Engine::Quaternion::LookRotation(sample.forward, sample.up));
    // With sample size 1, a road of 20 and a width scale of 1 the line becomes 20 wide.
    if (Engine::Object* line = _line.Get())
        line->GetTransform().SetLocalScale(
            Engine::Vector3(sample.size * roadWidth * WidthScale, LineHeight, LineDepth));
}

void DriftZoneGate::ResetState()
{
    if (PropertyBlockColor* color = _color.Get())
        color->ResetColor();
    if (PlayerCarEnterObserver* observer = _observer.Get())
        observer->Activate();
}

void DriftZoneGate::OnEnable()
{
    if (PlayerCarEnterObserver* observer = _observer.Get())
        _subscriptions += observer->Entered.Subscribe([this] { OnPassed(); });
}

void DriftZoneGate::OnDisable()
{
    _subscriptions.Clear();
}

void DriftZoneGate::OnPassed()
{
    if (PropertyBlockColor* color = _color.Get())
        color->Apply();
    if (Services::Haptics::HapticWrapper* haptic = _services ? _services->HapticGate() : nullptr)
        haptic->TriggerSelect(PassHapticStrength, PassPulseDelay);
}

} // namespace CodeBase::Logic::Track
