#pragma once

#include <optional>
#include <vector>

#include "trials/PillarTypes.h"
#include "trials/RoadSurface.h"

namespace CodeBase::Logic::Trials {

// Where the pillars of one part's road stand, from the road geometry and the
// style alone. Automatic placement spreads count = floor(usable / spacing) + 1
// spots over the road minus its edge margins, the leftover split evenly at
// both ends; near each spot it looks (the spot, then +-step, +-2 step, ...
// within the search) first for a fork that fits, then for a column; a spot
// with neither gets no pillar. A fork fits where both its tops lie inside the
// road, the heading turns at most MaxTurn and the slope is at most MaxSlope
// between them; every pillar must keep clear of its own road where the road
// loops back beneath it.
class PillarPlanner {
public:
    PillarPlanner(RoadSurface road, float roadWidth, PillarStyle style);

    const RoadSurface& Road() const { return _road; }
    std::vector<PillarPlacement> Auto() const;
    // A hand-placed pillar, clamped to the road (a fork to half its span from
    // either end); it skips the fit tests.
    PillarPlacement Place(const PillarSpot& spot) const;

private:
    std::optional<PillarPlacement> TryFindNear(float centre, float search) const;
    std::optional<PillarPlacement> TryFork(float distance, bool checked = true) const;
    std::optional<PillarPlacement> TryColumn(float distance, bool checked = true) const;
    bool IsInside(float distance) const;
    bool IsClearOfOwnRoad(const PillarPlacement& placement) const;
    Engine::Vector3 TopOf(const Track::RoadPoint& point) const;

    RoadSurface _road;
    float _roadWidth;
    PillarStyle _style;
};

} // namespace CodeBase::Logic::Trials
