#pragma once

#include "engine/math/Vector3.h"
#include "track/RoadPoint.h"

namespace CodeBase::Logic::Track {

// The top face of a road between two road points, read as two flat triangles
// split along the diagonal from the left start to the right end (the way the
// road blocks are triangulated): the left half (left start, right end, left
// end) and the right half (left start, right start, right end). Geometry laid
// on the road (curbs, drift-zone layers) uses it to sit exactly on the faces.
class RoadTop {
public:
    static constexpr float Half = 0.5f;
    static constexpr float LeftEdge = -1.0f;
    static constexpr float RightEdge = 1.0f;
    static constexpr float Degenerate = 1e-6f;
    static constexpr float NoLift = 0.0f;
    static constexpr float NoSplit = 0.0f;
    static constexpr float SameSide = 0.0f;

    RoadTop(const Engine::Vector3& leftStart, const Engine::Vector3& rightStart, const Engine::Vector3& leftEnd,
        const Engine::Vector3& rightEnd);

    // The face between two points of a road `roadWidth` metres wide (nominal,
    // times each point's width factor).
    static RoadTop Between(const RoadPoint& start, const RoadPoint& end, float roadWidth);
    // The point on the road's left (side -1) or right (side +1) edge.
    static Engine::Vector3 EdgeOf(const RoadPoint& point, float roadWidth, float side);

    // Points along the left and right edges, progress 0..1 (clamped).
    Engine::Vector3 LeftAt(float progress) const;
    Engine::Vector3 RightAt(float progress) const;
    // Signed: which side of the diagonal the point lies on, seen along up.
    float SideOf(const Engine::Vector3& point, const Engine::Vector3& up) const;
    // On the left start / right end / left end triangle; a point exactly on
    // the diagonal belongs to the right half.
    bool IsInLeftHalf(const Engine::Vector3& point, const Engine::Vector3& up) const;
    // How far along up the point must move to lie on the face of its half
    // (0 when that half's plane is edge-on to up).
    float LiftAt(const Engine::Vector3& point, const Engine::Vector3& up) const;
    // Where the line across the face at `progress` meets the diagonal, as a
    // share 0..1 of the way from its left to its right edge (0 when undefined).
    float SplitAt(float progress, const Engine::Vector3& up) const;

    const Engine::Vector3& LeftStart() const { return _leftStart; }
    const Engine::Vector3& RightStart() const { return _rightStart; }
    const Engine::Vector3& LeftEnd() const { return _leftEnd; }
    const Engine::Vector3& RightEnd() const { return _rightEnd; }

private:
    Engine::Vector3 _leftStart;
    Engine::Vector3 _rightStart;
    Engine::Vector3 _leftEnd;
    Engine::Vector3 _rightEnd;
};

} // namespace CodeBase::Logic::Track
