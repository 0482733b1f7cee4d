#pragma once

#include <vector>

#include "engine/spline/SplineFwd.h"

namespace CodeBase::Logic::Track {

// The block layout of one channel of a road surface: the fraction range of
// the centre line it covers and how many blocks it lays there. Joint j
// (0..Count) is a block boundary: joint 0 is From, joint Count is To.
struct RoadPieces {
    static constexpr int MinCount = 1;

    double From = 0.0;
    double To = 1.0;
    int Count = MinCount;

    double FractionAt(int joint) const { return From + (To - From) * joint / Count; }

    // One entry per channel of the surface, ordered by From (channels with
    // equal From keep their order); a block count below 1 counts as 1.
    static std::vector<RoadPieces> Of(const Engine::SplineBlockGenerator& surface);
};

} // namespace CodeBase::Logic::Track
