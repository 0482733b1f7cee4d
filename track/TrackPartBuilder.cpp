/*
 * Turns a template into a placed part and fits it to a road width. The steps share the part's
 * handle and the width: UpdateRoadWidth settles the width, so the collider and gate steps must
 * follow it to fit the same road. Each step fetches the part again and passes over whatever
 * component it lacks.
 */
#include "track/TrackPartBuilder.h"

#include "engine/scene/World.h"
#include "track/ITrackPartLocation.h"
#include "track/ITrackPartRoadCollider.h"
#include "track/PartPath.h"
#include "track/PartSurfaceLayer.h"
#include "track/PartVolume.h"
#include "track/RaceGate.h"
#include "track/RoadScenery.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {

TrackPartBuilder::TrackPartBuilder(Engine::Object& container, float roadWidth)
    : _container(container)
    , _roadWidth(roadWidth)
{
}

TrackPartBuilder& TrackPartBuilder::CreateFrom(const Engine::Template& part)
{
    _part = Engine::MakeHandle(_container.GetWorld().Instantiate(part, &_container));
    return *this;
}

PartPath* TrackPartBuilder::Path() const
{
    const Engine::Object* part = _part.Get();
    return part ? part->GetComponent<PartPath>() : nullptr;
}

TrackPartBuilder& TrackPartBuilder::PlaceAt(Engine::Vector3& position)
{
    if (Engine::Object* part = _part.Get()) {
        // A part without a placement leaves the chain position as it was, so the next part begins
        // at the same spot.
        if (auto* location = part->GetComponent<ITrackPartLocation>())
            position = location->UpdatePosition(position);
    }
    return *this;
}

TrackPartBuilder& TrackPartBuilder::UpdateRoadWidth(bool isWidthApplied)
{
    Engine::Object* part = _part.Get();
    auto* road = part ? part->GetComponent<TrackPartRoadMesh>() : nullptr;
    if (road) {
        if (isWidthApplied) {
            road->UpdateWidth(_roadWidth);
        } else {
            // Adopting comes before the fitting below: with 18 m coming in and 20 m authored,
            // volumes, layers, collider and gate all get 20.
            _roadWidth = road->Width();
            road->Lay();
        }
    }
    if (part) {
        // Passing true takes in inactive children, so one switched on later already has the right
        // width.
        for (PartVolume* volume : part->GetComponentsInChildren<PartVolume>(true))
            volume->FitTo(_roadWidth);
        for (PartSurfaceLayer* layer : part->GetComponentsInChildren<PartSurfaceLayer>(true))
            layer->FitTo(_roadWidth);
        // Roadside models stand off the edge of the road as wide as it now is.
        for (RoadScenery* scenery : part->GetComponentsInChildren<RoadScenery>(true))
            scenery->FitTo(_roadWidth);
    }
    return *this;
}

TrackPartBuilder& TrackPartBuilder::ConstructCollider()
{
    Engine::Object* part = _part.Get();
    if (auto* collider = part ? part->GetComponent<ITrackPartRoadCollider>() : nullptr)
        collider->Construct(_roadWidth);
    return *this;
}

TrackPartBuilder& TrackPartBuilder::AdjustRaceGates()
{
    Engine::Object* part = _part.Get();
    if (auto* gate = part ? part->GetComponentInChildren<RaceGate>() : nullptr) {
        gate->FitTo(_roadWidth);
        // Read after the fitting, so the position is that of the fitted gate.
        _raceGatePosition = gate->Position();
    }
    return *this;
}

} // namespace CodeBase::Logic::Track
