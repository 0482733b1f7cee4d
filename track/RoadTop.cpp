/*
 * Takes the four corners of a road face from two road points and answers where a given point lies
 * on it. SideOf is the base test: IsInLeftHalf compares two of its signs, and LiftAt uses that
 * result to pick the triangle whose plane it measures against. SplitAt works on the same diagonal,
 * starting from the edge points of LeftAt and RightAt.
 */
#include "track/RoadTop.h"

#include <algorithm>
#include <cmath>

namespace CodeBase::Logic::Track {

using Engine::Vector3;

RoadTop::RoadTop(const Vector3& leftStart, const Vector3& rightStart, const Vector3& leftEnd, const Vector3& rightEnd)
    : _leftStart(leftStart)
    , _rightStart(rightStart)
    , _leftEnd(leftEnd)
    , _rightEnd(rightEnd)
{
}

Vector3 RoadTop::EdgeOf(const RoadPoint& point, float roadWidth, float side)
{
    return point.Position + point.Right * (roadWidth * side * point.Size * Half);
}

RoadTop RoadTop::Between(const RoadPoint& start, const RoadPoint& end, float roadWidth)
{
    return RoadTop(EdgeOf(start, roadWidth, LeftEdge), EdgeOf(start, roadWidth, RightEdge),
        EdgeOf(end, roadWidth, LeftEdge), EdgeOf(end, roadWidth, RightEdge));
}

Vector3 RoadTop::LeftAt(float progress) const
{
    return Vector3::Lerp(_leftStart, _leftEnd, progress);
}

Vector3 RoadTop::RightAt(float progress) const
{
    return Vector3::Lerp(_rightStart, _rightEnd, progress);
}

float RoadTop::SideOf(const Vector3& point, const Vector3& up) const
{
    return Vector3::Dot(up, Vector3::Cross(_rightEnd - _leftStart, point - _leftStart));
}

bool RoadTop::IsInLeftHalf(const Vector3& point, const Vector3& up) const
{
    // Comparing with the left end's own sign makes the test hold whichever way up points; on the
    // diagonal the product is 0, hence the right half.
    return SideOf(point, up) * SideOf(_leftEnd, up) > SameSide;
}

float RoadTop::LiftAt(const Vector3& point, const Vector3& up) const
{
    const Vector3& a = _leftStart;
    const Vector3& b = _rightEnd;
    const Vector3& c = IsInLeftHalf(point, up) ? _leftEnd : _rightStart;
    const Vector3 normal = Vector3::Cross(c - a, b - a);
    const float d = Vector3::Dot(up, normal);
    if (std::abs(d) < Degenerate)
        return NoLift;
    // Solves dot(a - (point + up * lift), normal) = 0 for lift; the normal's sign cancels out, so
    // both halves can share one corner order.
    return Vector3::Dot(a - point, normal) / d;
}

float RoadTop::SplitAt(float progress, const Vector3& up) const
{
    const Vector3 left = LeftAt(progress);
    const Vector3 right = RightAt(progress);
    const Vector3 across = right - left;
    const Vector3 diagonal = _rightEnd - _leftStart;
    const float d = Vector3::Dot(up, Vector3::Cross(across, diagonal));
    if (std::abs(d) < Degenerate)
        return NoSplit;
    // On a flat rectangular face the result equals progress, so 0.25 gives 0.25.
    const float s = -Vector3::Dot(up, Vector3::Cross(left - _leftStart, diagonal)) / d;
    return std::clamp(s, 0.0f, 1.0f);
}

} // namespace CodeBase::Logic::Track
