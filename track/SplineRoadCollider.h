#pragma once

#include "engine/scene/Component.h"
#include "engine/spline/SplineFwd.h"
#include "track/RoadSegment.h"

namespace CodeBase::Logic::Track {

// One collision piece of a race part's road: a side strip along one stretch
// of the road spline, baked into the mesh collider on the same object. The
// strip is 1.5 m wider than the road, so a car at the very edge still finds
// ground.
class SplineRoadCollider : public Engine::Component {
public:
    static constexpr float ExtraWidth = 1.5f; // metres beyond the road width

    SplineRoadCollider() = default;

    // Gives the side-strip generator on this object the spline, the width
    // roadWidth + 1.5, the sampling and the stretch's clip range; builds it
    // once, drops the generator and hands its mesh to the mesh collider.
    void Construct(Engine::Spline* spline, float roadWidth, RoadSegment segment, bool uniformSample);
};

} // namespace CodeBase::Logic::Track
