/*
 * Puts a trigger box at the start of a drift zone and hands the zone whatever transmitter drives
 * into it. Placement waits for the zone's Initialized event, listened to only between OnEnable and
 * OnDisable. A hit passes the transmitter to the zone, then deactivates this object.
 */
#include "track/ZoneEnterObserver.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "track/DriftZone.h"
#include "track/IDriftZoneTransmitter.h"

namespace CodeBase::Logic::Track {

void ZoneEnterObserver::SetZone(DriftZone* zone)
{
    _zone = Engine::MakeHandle(zone);
    // Drops the old zone's subscription before taking the new one; while inactive, the stored
    // handle waits for the next OnEnable.
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

void ZoneEnterObserver::OnEnable()
{
    if (DriftZone* zone = _zone.Get())
        _subscriptions += zone->Initialized.Subscribe([this] { PlaceAtZone(); });
}

void ZoneEnterObserver::OnDisable()
{
    _subscriptions.Clear();
}

void ZoneEnterObserver::PlaceAtZone()
{
    const DriftZone* zone = _zone.Get();
    if (!zone)
        return;
    const TrackPoint point = zone->GetTrackPoint(zone->Begin());
    GetTransform().SetPositionAndRotation(point.Position, Engine::Quaternion::LookRotation(point.Direction));
    if (auto* box = GetComponent<Engine::BoxCollider>()) {
        box->SetSize(Engine::Vector3(point.RoadWith, Height, Depth));
        // Lifted by half its height, 3 of 6 metres, so the box stands on the track point.
        box->SetCenter(Engine::Vector3(0.0f, Height * 0.5f, 0.0f));
    }
}

void ZoneEnterObserver::OnTriggerEnter(Engine::Collider& other)
{
    DriftZone* zone = _zone.Get();
    const Engine::Object* object = other.GetObject();
    if (!zone || !object)
        return;
    auto* transmitter = object->GetComponentInParent<IDriftZoneTransmitter>(true);
    if (!transmitter)
        return;
    zone->OnEnter(*transmitter);
    GetObject()->SetActive(false);
}

} // namespace CodeBase::Logic::Track
