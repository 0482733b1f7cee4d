#pragma once

#include "engine/math/Vector3.h"
#include "engine/spline/SplineFwd.h"
#include "engine/spline/SplineSample.h"

namespace CodeBase::Logic::Track {

// One part's road as a piece of the whole track. Parameters t are the road
// spline's (0..1); distances are metres along the whole track.
class IPartPath {
public:
    virtual ~IPartPath() = default;

    // The part's road spline (nullptr when the part has none).
    virtual Engine::Spline* RoadSpline() const = 0;
    // Metres along the part's road.
    virtual float Length() = 0;
    virtual Engine::Vector3 GetPositionAt(float t) const = 0;
    virtual Engine::SplineSample GetResultAt(float t) const = 0;
    // The sample at a track distance within this part.
    virtual Engine::SplineSample GetResultAtWorldPoint(float distance) = 0;
    // The nearest track distance that no reserved stretch covers.
    virtual float ClosestAvailablePointTo(float distance) const = 0;
    // The part's interval on the track holds the distance (ends included).
    virtual bool Contains(float distance) const = 0;
    // The distance as a share of this part: (distance - begin) / Length.
    virtual float WorldToLocalNormalized(float distance) = 0;
};

} // namespace CodeBase::Logic::Track
