/*
 * Scans a road spline for sustained bends and records each as a range of spline positions. Find
 * steps along the path, asks BendAngleAt for the signed bend at each position, and keeps the open
 * turn's start, side and sample count in local variables. Each call clears the earlier result, so
 * a scan can be repeated.
 */
#include "track/PathTurns.h"

#include "engine/math/Mathf.h"
#include "track/PartPath.h"

namespace CodeBase::Logic::Track {

namespace {

Engine::Vector3 FlatUnit(const Engine::Vector3& chord)
{
    const float length = chord.Magnitude();
    if (length <= PathTurns::MinDirection)
        return Engine::Vector3::Zero();
    const Engine::Vector3 unit = chord / length;
    // Height is dropped after the division, so a climbing chord comes out shorter than one.
    return Engine::Vector3(unit.x, 0.0f, unit.z);
}

} // namespace

float PathTurns::SkipFor(float difficulty)
{
    // Falls from 0.35 at difficulty 0 to 0.12 at 2/3 and stays there above it.
    return 0.12f + 0.23f * Engine::Mathf::Clamp01(1.0f - 1.5f * difficulty);
}

PathTurns::PathTurns(PartPath& path, float difficulty)
    : _path(path)
    , _skip(SkipFor(difficulty))
{
}

float PathTurns::BendAngleAt(float s) const
{
    const Engine::Vector3 p0 = _path.GetPositionAt(s);
    const Engine::Vector3 p1 = _path.GetPositionAt(s + DistanceStep);
    const Engine::Vector3 p2 = _path.GetPositionAt(s + 2.0f * DistanceStep);
    const Engine::Vector3 u = FlatUnit(p1 - p0);
    const Engine::Vector3 w = FlatUnit(p2 - p1);
    const float size = Engine::Vector3::Angle(u, w);
    // The vertical part of the cross product u x w: from +z towards +x it is positive, a right
    // turn.
    const float up = u.z * w.x - u.x * w.z;
    return up >= 0.0f ? size : -size;
}

PathTurns& PathTurns::Find()
{
    _turns.clear();
    float s = InitialDistance;
    bool turning = false;
    float begin = 0.0f;
    int side = 1;
    int length = 0;
    while (s + DistanceStep < 1.0f) {
        const float a = BendAngleAt(s);
        const int sampleSide = a >= 0.0f ? 1 : -1;
        const float threshold = turning ? DefaultAngleThreshold : InitialAngleThreshold;
        const bool bends = std::abs(a) >= threshold;
        if (bends && !turning) {
            turning = true;
            begin = s;
            side = sampleSide;
            length = 0;
            s += DistanceStep;
            continue;
        }
        if (bends && sampleSide == side) {
            ++length;
            s += DistanceStep;
            continue;
        }
        turning = false;
        // A turn opened at 0.01 that holds at 0.055, 0.1 and 0.145 and breaks at 0.19 has length 3
        // and is kept as 0.055 to 0.202; at difficulty 1 the scan resumes at 0.31.
        if (length > MINLength) {
            _turns.push_back(TrackTurn{
                _path.RoadSpline(), static_cast<double>(begin + BeginShift), static_cast<double>(s + EndShift)});
            length = 0;
            s += _skip;
        } else {
            s += DistanceStep;
        }
    }
    return *this;
}

} // namespace CodeBase::Logic::Track
