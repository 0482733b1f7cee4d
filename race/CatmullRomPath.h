#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace CodeBase::Race {

// A camera flight through waypoints: a uniform Catmull-Rom
// curve that passes through every point, in full 3D. The ends are extended by
// mirroring the neighbouring point, so the flight leaves the first point and
// reaches the last one heading along their chords.
//
// Each segment is measured with `resolution` straight pieces; PointAt walks
// that table, so equal steps of `share` cover equal distances (the flight
// keeps one speed however unevenly the waypoints are spaced).
class CatmullRomPath {
public:
    // At least one point; a resolution below 1 counts as 1.
    CatmullRomPath(std::vector<Engine::Vector3> points, int resolution);

    // The point `share` (clamped to 0..1) of the way along by distance.
    Engine::Vector3 PointAt(float share) const;
    // Metres along the measured pieces.
    float Length() const { return _length; }
    const std::vector<Engine::Vector3>& Points() const { return _points; }

    // The curve of segment `segment` (from point segment to segment + 1) at t 0..1.
    Engine::Vector3 Evaluate(int segment, float t) const;

private:
    std::vector<Engine::Vector3> _points;
    std::vector<Engine::Vector3> _samples; // the measured pieces' ends, first point to last
    std::vector<float> _distances; // metres from the start to each sample
    float _length = 0.0f;
};

} // namespace CodeBase::Race
