#pragma once

#include <vector>

#include "track/RoadLine.h"
#include "track/RoadSegment.h"

namespace CodeBase::Logic::Track {

// A hand-marked turn range, metres along the part's road centre line.
struct CurbZone {
    float From = 0.0f;
    float To = 0.0f;
};

// Which stretches of a part's road count as turns for the curb colours:
// ranges in metres of road distance, sorted, each of positive length, none
// overlapping or touching another. Detection samples the road's horizontal
// direction every metre and calls a sample a bend when the arc over the 3
// samples each side of it (up to 6 m) is tighter than the turn radius; the
// bends are widened by the margin (whole samples) and each run of them
// becomes a range reaching half a metre past its end samples.
class CurbTurns {
public:
    static constexpr float Step = 1.0f; // metres between direction samples
    static constexpr int CurvatureReach = 3; // samples each side of a sample

    CurbTurns() = default;
    explicit CurbTurns(std::vector<RoadSegment> ranges);

    static CurbTurns Marked(const std::vector<CurbZone>& zones);
    static CurbTurns Detected(const RoadLine& road, float turnRadius, float margin);

    // From <= distance < To of some range.
    bool IsTurn(float distance) const;
    const std::vector<RoadSegment>& Ranges() const { return _ranges; }

    // --- the detection steps, for tests ------------------------------------------
    static std::vector<Engine::Vector3> DirectionsAlong(const RoadLine& road);
    static bool IsBend(const std::vector<Engine::Vector3>& directions, int index, float turnRadius);
    static std::vector<bool> Widen(const std::vector<bool>& bends, int reach);
    static std::vector<RoadSegment> RangesOf(const std::vector<bool>& turns);
    static std::vector<RoadSegment> Merge(std::vector<RoadSegment> ranges);

private:
    std::vector<RoadSegment> _ranges;
};

} // namespace CodeBase::Logic::Track
