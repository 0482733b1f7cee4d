#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace CodeBase::Logic::Trials {

// A fork is a trunk that splits into two bent legs carrying the road at two
// points; a column a single trunk with a wider capital under one point.
enum class PillarKind { Fork = 0, Column = 1 };

// Where one pillar stands: its distance along the part's road, the leg tops
// (both the column top for a column) and the road's flat direction there.
struct PillarPlacement {
    PillarKind Kind = PillarKind::Column;
    float Distance = 0.0f;
    Engine::Vector3 Back;
    Engine::Vector3 Front;
    Engine::Vector3 Along{0.0f, 0.0f, 1.0f};

    // Between the tops, at the lower one's height.
    Engine::Vector3 Top() const
    {
        return {(Back.x + Front.x) * 0.5f, std::min(Back.y, Front.y), (Back.z + Front.z) * 0.5f};
    }
};

// The room a pillar takes, for clouds to part around: a flat segment between
// its tops, a half width and a height range.
struct PillarObstacle {
    Engine::Vector3 From; // x, z used
    Engine::Vector3 To;
    float HalfWidth = 0.0f;
    float TopHeight = 0.0f;
    float Bottom = 0.0f;

    Engine::Vector4 Line() const { return {From.x, From.z, To.x, To.z}; }
    Engine::Vector4 Size() const { return {HalfWidth, TopHeight, Bottom, 0.0f}; }
};

// A pillar's dimensions in metres.
struct PillarShape {
    float Thickness = 5.5f; // across the road
    float TrunkWidth = 7.0f; // along the road
    float LegWidth = 4.0f;
    float Span = 30.0f; // between a fork's leg tops
    float ForkDepth = 34.0f; // below the lower leg top, where the trunk splits
    float Bend = 0.55f; // share of a leg's height at its curve's control point
    int LegSegments = 6;
    float CapitalWidth = 11.0f; // along the road, a column's top
    float CapitalDepth = 8.0f;
    float Chamfer = 0.7f; // corner cut of every section
    float Length = 600.0f; // how far the trunk reaches down

    float HalfLength(PillarKind kind) const
    {
        return kind == PillarKind::Column ? CapitalWidth * 0.5f : Span * 0.5f + LegWidth * 0.5f;
    }
    PillarObstacle ObstacleOf(const PillarPlacement& p) const
    {
        PillarObstacle o;
        o.From = p.Back;
        o.To = p.Front;
        const float width = p.Kind == PillarKind::Fork ? LegWidth : CapitalWidth;
        o.HalfWidth = std::max(Thickness * 0.5f, width * 0.5f);
        o.TopHeight = std::max(p.Back.y, p.Front.y);
        o.Bottom = std::min(p.Back.y, p.Front.y) - (p.Kind == PillarKind::Fork ? ForkDepth : 0.0f) - Length;
        return o;
    }
};

// How pillars are spread along a road.
struct PillarStyle {
    PillarShape Shape;
    std::uint32_t RoadMask = 0xffffffffu; // layers whose colliders count as road
    float Spacing = 160.0f;
    float Search = 50.0f; // how far a pillar may move from its ideal spot
    float SearchStep = 8.0f;
    float EdgeMargin = 20.0f; // no pillar nearer to either end of the road
    float Clearance = 4.0f;
    float OwnRoadGap = 80.0f;
    float MaxSlope = 0.1f; // height difference of a fork's tops per metre of span
    float MaxTurn = 30.0f; // degrees of heading change between a fork's tops
    float TopInset = 0.4f; // how far a pillar top sits under the road's centre line
};

// A hand-placed pillar.
struct PillarSpot {
    float Distance = 0.0f;
    PillarKind Kind = PillarKind::Column;
};

} // namespace CodeBase::Logic::Trials
