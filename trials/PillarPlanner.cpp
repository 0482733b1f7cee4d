/*
 * Chooses where pillars stand on one road, either by spreading them automatically or from a
 * hand-placed spot. Auto computes evenly spaced spots and lets TryFindNear test candidates around
 * each, while Place clamps a distance and skips the tests. Both go through TryFork and TryColumn,
 * which build the placement and, when checked, reject one that does not fit. Planning is const and
 * changes no state.
 */
#include "trials/PillarPlanner.h"

#include <algorithm>
#include <cmath>

namespace CodeBase::Logic::Trials {

namespace {

constexpr float MinSpacing = 10.0f;
// Being below one half, this keeps the search ranges of neighbouring spots apart, so results stay
// in road order. A spacing of 100 limits a search of 50 to 35.
constexpr float SearchShare = 0.35f;

// Returns the unit heading without its height, or zero when the vector is almost vertical and has
// no usable heading.
Engine::Vector3 Flat(Engine::Vector3 v)
{
    v.y = 0.0f;
    const float length = v.Magnitude();
    return length < 0.00001f ? Engine::Vector3::Zero() : v * (1.0f / length);
}

} // namespace

PillarPlanner::PillarPlanner(RoadSurface road, float roadWidth, PillarStyle style)
    : _road(std::move(road))
    , _roadWidth(roadWidth)
    , _style(style)
{
}

std::vector<PillarPlacement> PillarPlanner::Auto() const
{
    std::vector<PillarPlacement> placements;
    const float usable = _road.Length() - 2.0f * _style.EdgeMargin;
    if (usable < 0.0f)
        return placements;
    const float spacing = std::max(_style.Spacing, MinSpacing);
    const int n = static_cast<int>(std::floor(usable / spacing));
    const float search = std::min(_style.Search, spacing * SearchShare);
    // A 500 m road with default style has 460 m usable and n = 2, so the first spot is (460 - 320)
    // / 2 + 20 = 90, followed by 250 and 410.
    const float first = (usable - spacing * static_cast<float>(n)) / 2.0f + _style.EdgeMargin;
    for (int i = 0; i <= n; ++i)
        if (auto found = TryFindNear(first + spacing * static_cast<float>(i), search))
            placements.push_back(*found);
    return placements;
}

std::optional<PillarPlacement> PillarPlanner::TryFindNear(float centre, float search) const
{
    // Candidates run from nearest to farthest; a search of 50 in steps of 8 gives the centre and
    // six on either side. A step of zero or less would never end the loop, so only the centre is
    // tried.
    std::vector<float> candidates{centre};
    if (_style.SearchStep > 0.0f)
        for (int k = 1; static_cast<float>(k) * _style.SearchStep <= search; ++k) {
            candidates.push_back(centre + static_cast<float>(k) * _style.SearchStep);
            candidates.push_back(centre - static_cast<float>(k) * _style.SearchStep);
        }
    // Every candidate is tried as a fork before any as a column, so a fork 48 m away beats a
    // column at the centre.
    for (float d : candidates)
        if (auto fork = TryFork(d))
            return fork;
    for (float d : candidates)
        if (auto column = TryColumn(d))
            return column;
    return std::nullopt;
}

bool PillarPlanner::IsInside(float d) const
{
    return d >= _style.EdgeMargin && d <= _road.Length() - _style.EdgeMargin;
}

Engine::Vector3 PillarPlanner::TopOf(const Track::RoadPoint& point) const
{
    return point.Position - Engine::Vector3::Up() * _style.TopInset;
}

// With checked false this always yields a placement, which Place relies on when it dereferences
// the result.
std::optional<PillarPlacement> PillarPlanner::TryFork(float d, bool checked) const
{
    const float h = _style.Shape.Span * 0.5f;
    if (checked && (!IsInside(d - h) || !IsInside(d + h)))
        return std::nullopt;
    const Track::RoadPoint back = _road.PointAt(d - h);
    const Track::RoadPoint front = _road.PointAt(d + h);
    PillarPlacement p;
    p.Kind = PillarKind::Fork;
    p.Distance = d;
    p.Back = TopOf(back);
    p.Front = TopOf(front);
    p.Along = Flat(front.Position - back.Position);
    if (checked) {
        const Engine::Vector3 a = Flat(back.Forward), b = Flat(front.Forward);
        // The turn test is skipped when either heading is vertical, as no angle can be measured.
        // The clamp keeps rounding from pushing the cosine outside what acos accepts.
        if (a.SqrMagnitude() > 0.0f && b.SqrMagnitude() > 0.0f) {
            const float cosine = std::clamp(Engine::Vector3::Dot(a, b), -1.0f, 1.0f);
            if (std::acos(cosine) * 57.29578f > _style.MaxTurn)
                return std::nullopt;
        }
        if (std::abs(p.Back.y - p.Front.y) > _style.Shape.Span * _style.MaxSlope)
            return std::nullopt;
        if (!IsClearOfOwnRoad(p))
            return std::nullopt;
    }
    return p;
}

std::optional<PillarPlacement> PillarPlanner::TryColumn(float d, bool checked) const
{
    if (checked && !IsInside(d))
        return std::nullopt;
    const Track::RoadPoint point = _road.PointAt(d);
    PillarPlacement p;
    p.Kind = PillarKind::Column;
    p.Distance = d;
    p.Back = p.Front = TopOf(point);
    p.Along = Flat(point.Forward);
    if (checked && !IsClearOfOwnRoad(p))
        return std::nullopt;
    return p;
}

// Looks for road beneath the pillar, ignoring samples near it along the road and those not lower
// than the top by more than the clearance. The rest are measured from the pillar's rectangular
// footprint. For a default fork, a sample 30 m along and 0 across gives 30 - 17 - 4 = 9, which
// blocks it on a 20 m road of size 1, whose half width is 10.
bool PillarPlanner::IsClearOfOwnRoad(const PillarPlacement& p) const
{
    const Engine::Vector3 top = p.Top();
    const float floor = top.y - _style.Clearance;
    const Engine::Vector3 across = Engine::Vector3::Cross(Engine::Vector3::Up(), p.Along);
    const float halfLength = _style.Shape.HalfLength(p.Kind);
    for (const Track::RoadPoint& sample : _road.Samples()) {
        if (std::abs(sample.Distance - p.Distance) <= _style.OwnRoadGap || sample.Position.y >= floor)
            continue;
        const Engine::Vector3 o = sample.Position - top;
        const float a = std::max(std::abs(Engine::Vector3::Dot(o, p.Along)) - halfLength, 0.0f);
        const float b = std::max(std::abs(Engine::Vector3::Dot(o, across)) - _style.Shape.Thickness * 0.5f, 0.0f);
        const float gap = std::sqrt(a * a + b * b) - _style.Clearance;
        if (gap <= _roadWidth * sample.Size * 0.5f)
            return false;
    }
    return true;
}

PillarPlacement PillarPlanner::Place(const PillarSpot& spot) const
{
    const float length = _road.Length();
    if (spot.Kind == PillarKind::Column)
        return *TryColumn(std::clamp(spot.Distance, 0.0f, length), false);
    const float h = _style.Shape.Span * 0.5f;
    // The inner max keeps the clamp's bounds in order on a road shorter than the span: at 20 m
    // with h = 15 the fork lands at 15.
    return *TryFork(std::clamp(spot.Distance, h, std::max(h, length - h)), false);
}

} // namespace CodeBase::Logic::Trials
