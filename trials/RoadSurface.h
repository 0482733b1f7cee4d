#pragma once

#include <vector>

#include "track/RoadLine.h"
#include "track/RoadPoint.h"

namespace CodeBase::Logic::Trials {

// One part's road centre line, with its points every SampleStep metres (the
// last at the end), for planning pillars under it.
class RoadSurface {
public:
    static constexpr float SampleStep = 4.0f;

    explicit RoadSurface(Track::RoadLine line);

    float Length() const { return _line.Length(); }
    const std::vector<Track::RoadPoint>& Samples() const { return _samples; }
    // The point `distance` metres along (clamped to the road).
    Track::RoadPoint PointAt(float distance) const;
    // The road's underside-to-be: the height at point's x, z of the plane of
    // the road point found by moving from `distance` along the road by the
    // point's offset projected on the road's direction.
    float HeightAt(const Engine::Vector3& point, float distance) const;

private:
    Track::RoadLine _line;
    std::vector<Track::RoadPoint> _samples;
};

} // namespace CodeBase::Logic::Trials
