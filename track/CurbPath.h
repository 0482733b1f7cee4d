#pragma once

#include <vector>

#include "track/CurbRing.h"
#include "track/CurbShape.h"
#include "track/RoadLine.h"
#include "track/RoadPieces.h"

namespace CodeBase::Logic::Track {

// Where a curb lies: for one side of the road (-1 left, +1 right) and one
// channel of the road surface, the ordered rings the curb is swept through:
//   1. a joint at every block boundary of the channel, its face the block's
//      top (the same evenly spaced clipped samples and split diagonal as the
//      road blocks, so the curb never floats above or sinks into a facet);
//   2. inner rings where the straight chord at the curb's inner foot misses
//      the faceted face: one per 2 cm of miss at mid-span, at most 8;
//   3. cut rings dividing the curb into equal stripes about the wanted length.
// Curb distance is the length of the polyline through the lifted curb-line
// points, so stripes are equal along the curb, not along the centre line.
class CurbPath {
public:
    static constexpr float LiftPerSubRing = 0.02f; // metres of miss per inner ring
    static constexpr int MaxSubRings = 8;
    static constexpr int MinStripes = 1;

    // `road` must outlive the path.
    CurbPath(const RoadLine& road, float roadWidth, const CurbShape& shape, float stripeLength);

    std::vector<CurbRing> RingsAlong(const RoadPieces& pieces, float side) const;

    // --- the steps, for tests ------------------------------------------------------
    std::vector<CurbRing> JointsOf(const RoadPieces& pieces, float side) const;
    std::vector<CurbRing> Subdivided(const std::vector<CurbRing>& joints) const;
    std::vector<CurbRing> InnerRings(const CurbRing& from, const CurbRing& to) const;
    static int SubRingsFor(float lift);
    std::vector<CurbRing> Striped(const std::vector<CurbRing>& rings) const;
    // Curb distances at which stripes 1, 2, ... begin: a whole number of equal
    // stripes (the ratio rounded half to even, at least one).
    std::vector<float> StripeCuts(float curbLength) const;
    static CurbRing CutAt(const CurbRing& from, const CurbRing& to, float distance);

private:
    CurbRing JointAt(const RoadPoint& point, const RoadTop& face, float side) const;
    CurbRing Continue(const CurbRing& previous, const CurbRing& joint) const;

    const RoadLine& _road;
    float _roadWidth;
    Engine::Vector2 _curbLine;
    float _innerEdge;
    float _stripeLength;
};

} // namespace CodeBase::Logic::Track
