/*
 * Samples a road centre line at even steps and treats each road point as a tilted plane, so that
 * heights beside the line can be found.
 */
#include "trials/RoadSurface.h"

#include <algorithm>
#include <cmath>

namespace CodeBase::Logic::Trials {

RoadSurface::RoadSurface(Track::RoadLine line)
    : _line(std::move(line))
{
    if (_line.IsEmpty())
        return;
    const float length = _line.Length();
    const int n = static_cast<int>(std::ceil(length / SampleStep));
    // A 10 m road gives n = 3 and samples at 0, 4, 8 and 10: min pulls the last one back to the
    // end.
    for (int i = 0; i <= n; ++i)
        _samples.push_back(PointAt(std::min(static_cast<float>(i) * SampleStep, length)));
}

Track::RoadPoint RoadSurface::PointAt(float distance) const
{
    return _line.At(_line.FractionAt(distance));
}

float RoadSurface::HeightAt(const Engine::Vector3& point, float distance) const
{
    const Track::RoadPoint p = PointAt(distance);
    const float along = Engine::Vector3::Dot(point - p.Position, p.Forward);
    const Track::RoadPoint q = PointAt(distance + along);
    if (std::abs(q.Up.y) < 1e-6f)
        return q.Position.y; // a vertical road has no height to follow
    // Solves the plane through q with normal Up for y, hence the early return for an Up.y near
    // zero.
    return q.Position.y - ((point.x - q.Position.x) * q.Up.x + (point.z - q.Position.z) * q.Up.z) / q.Up.y;
}

} // namespace CodeBase::Logic::Trials
