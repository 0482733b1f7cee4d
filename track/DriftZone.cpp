/*
 * Follows a car along a stretch of spline and turns its place there into progress from 0 to 1.
 * Entering stores the car and enables the zone; each physics step then checks the car, projects
 * it, updates progress and the strip, and raises the events. Leaving clears the car but keeps the
 * progress until it is reset. The range has to be set before initialising, which hands it to the
 * strip's mesh.
 */
#include "track/DriftZone.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "track/DriftZoneMesh.h"
#include "track/IDriftZoneTransmitter.h"
#include "track/ZoneEnterObserver.h"

namespace CodeBase::Logic::Track {

DriftZone& DriftZone::SetParams(const TrackTurn& turn, float roadWidth)
{
    SetRange(turn.Spline, turn.Begin, turn.End, roadWidth);
    return *this;
}

void DriftZone::SetRange(Engine::Spline* spline, double begin, double end, float roadWidth)
{
    _spline = Engine::MakeHandle(spline);
    _begin = begin;
    _end = end;
    _length = end - begin;
    _roadWidth = roadWidth;
}

void DriftZone::SetZoneMesh(DriftZoneMesh* mesh)
{
    _zoneMesh = Engine::MakeHandle(mesh);
}

void DriftZone::Initialize()
{
    Disable();
    if (DriftZoneMesh* mesh = _zoneMesh.Get())
        mesh->Initialize(_spline.Get(), _begin, _end, _roadWidth);
    Initialized();
}

void DriftZone::ResetProgress()
{
    Disable();
    _transmitterHolder.Reset();
    _transmitter = nullptr;
    _progress = 0.0f;
    if (DriftZoneMesh* mesh = _zoneMesh.Get())
        mesh->UpdateProgress(0.0f);
    if (auto* observer = GetObject()->GetComponentInChildren<ZoneEnterObserver>(true))
        observer->GetObject()->SetActive(true);
}

TrackPoint DriftZone::GetTrackPoint(double value) const
{
    TrackPoint point;
    // Set before the spline check, so the width is filled in even when the spline is gone.
    point.RoadWith = _roadWidth;
    if (const Engine::Spline* spline = _spline.Get()) {
        const Engine::SplineSample sample = spline->Evaluate(value);
        point.Position = sample.position;
        point.Direction = sample.forward;
    }
    return point;
}

void DriftZone::OnEnter(IDriftZoneTransmitter& transmitter)
{
    // The interface itself offers no handle, so the object is cast across to its component side.
    // If that fails the zone logs an error and stays as it was.
    auto* holder = dynamic_cast<Engine::Component*>(&transmitter);
    if (!holder) {
        Engine::Log::Error("Track", "drift zone '" + GetObject()->Name() + "': the car's facade is not a component");
        return;
    }
    _transmitterHolder = holder->GetHandle();
    _transmitter = &transmitter;
    Enable();
}

IDriftZoneTransmitter* DriftZone::Transmitter() const
{
    // The raw pointer is valid only while the component behind the handle lives, so it must be
    // read through here.
    return _transmitterHolder.Get() ? _transmitter : nullptr;
}

bool DriftZone::IsFollowing() const
{
    return Enabled() && Transmitter() != nullptr;
}

void DriftZone::FixedUpdate()
{
    IDriftZoneTransmitter* car = Transmitter();
    const Engine::Spline* spline = _spline.Get();
    if (!car || !spline)
        return;
    // Guards the division by the length below; the negated test also catches NaN.
    if (!(_length > 0.0)) {
        Exit(); // an empty range has nothing to drift through
        return;
    }
    if (car->NotGrounded() || car->DriftValue() < DriftValueThreshold) {
        Exit();
        return;
    }
    const double t = spline->Project(car->Position(), ProjectionSubdivisions) - ProjectionShift;
    if (t < _begin && _progress > MisProjectionProgress) {
        // The projection jumped back past the begin: carry on by the last step.
        _progress += static_cast<float>(_progressStep);
    } else {
        // A car still before the begin counts as 0, so at progress 0 it waits there and doesn't
        // exit for moving backwards.
        const double u = std::max((t - _begin) / _length, 0.0);
        _progressStep = u - _progress;
        // With begin 0.2, length 0.2 and progress 0.1, t = 0.25 gives u = 0.25, a step of 0.15
        // that is taken; t = 0.3 gives u = 0.5, a step of 0.4 that leaves progress alone.
        if (_progressStep >= static_cast<double>(MaxStep)) {
            // A jump ahead: a mis-projection, ignored.
        } else if (u < _progress) {
            Exit();
        } else {
            _progress = static_cast<float>(std::clamp(u, 0.0, 1.0));
        }
    }
    if (DriftZoneMesh* mesh = _zoneMesh.Get())
        mesh->UpdateProgress(_progress);
    ZoneUpdating();
    if (_progress >= 1.0f) {
        // Asked again because the car may be gone by now, through an exit above or a handler of
        // the update event; completion then doesn't run.
        if (IDriftZoneTransmitter* following = Transmitter()) {
            following->OnDriftZoneComplete();
            ZoneComplete();
            Exit();
        }
    }
}

void DriftZone::Exit()
{
    Disable();
    // Cleared before the event is raised, so handlers already see a zone that follows nobody.
    _transmitterHolder.Reset();
    _transmitter = nullptr;
    ZoneExited();
}

} // namespace CodeBase::Logic::Track
