#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Places and fits one part of a track, for one build. Call the steps in this
// order; each returns the builder:
//
//     TrackPartBuilder(container, trackWidth)
//         .CreateFrom(template).PlaceAt(chain).UpdateRoadWidth(imposed)
//         .ConstructCollider().AdjustRaceGates();
//
// The road width starts as the track's and, when the level does not impose
// it, becomes the part's own authored width for this part's fitting only.
// A template that fails to instantiate leaves the builder without a part;
// every later step then does nothing.
class TrackPartBuilder {
public:
    TrackPartBuilder(Engine::Object& container, float roadWidth);

    // Instantiates the template under the container. Throws what the
    // template's instantiation throws (Engine::AssetError).
    TrackPartBuilder& CreateFrom(const Engine::Template& part);
    // Moves the part through its placement to `position` and replaces
    // `position` with where the next part begins.
    TrackPartBuilder& PlaceAt(Engine::Vector3& position);
    // Imposes the road width on the part's road surface (applied) or adopts
    // the surface's own width (not applied); a part without a road surface
    // keeps the incoming width. The part's volumes across the road and the
    // layers of its splines are then fitted to the width it has.
    TrackPartBuilder& UpdateRoadWidth(bool isWidthApplied);
    // Builds the part's road collision for the road width.
    TrackPartBuilder& ConstructCollider();
    // Fits the first active race gate among the part's descendants to the
    // road width and remembers its world position.
    TrackPartBuilder& AdjustRaceGates();

    Engine::Object* Part() const { return _part.Get(); }
    float RoadWidth() const { return _roadWidth; }
    bool HasPath() const { return Path() != nullptr; }
    PartPath* Path() const;
    // The zero vector until a gate was found.
    const Engine::Vector3& RaceGatePosition() const { return _raceGatePosition; }

private:
    Engine::Object& _container;
    float _roadWidth;
    Engine::Handle<Engine::Object> _part;
    Engine::Vector3 _raceGatePosition{0.0f, 0.0f, 0.0f};
};

} // namespace CodeBase::Logic::Track
