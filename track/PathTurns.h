#pragma once

#include <vector>

#include "track/TrackFwd.h"
#include "track/TrackTurn.h"

namespace CodeBase::Logic::Track {

// Finds the sustained turns of a part's road, for the automatic drift zones:
//
//     PathTurns(path, difficulty).Find().All()
//
// The scan walks the spline from 0.01 in steps of 0.045, measuring the bend
// between the chords to the next two steps (horizontal parts, degrees, right
// positive). A turn opens at a bend of 14.4 degrees and goes on while bends of
// at least 12 degrees keep its side; it counts once it held four samples in a
// row. After a found turn the scan skips 0.12 + 0.23 x clamp01(1 - 1.5 x
// difficulty) of the part, so harder races find more turns. A turn still open
// at the part's end is dropped. Single precision, as the zones were always found.
class PathTurns {
public:
    static constexpr float DistanceStep = 0.045f;
    static constexpr float DefaultAngleThreshold = 12.0f; // degrees, to keep a turn open
    static constexpr float InitialAngleThreshold = 14.4f; // degrees, to open one
    static constexpr float InitialDistance = 0.01f;
    static constexpr int MINLength = 2; // a turn needs more samples after its first than this
    static constexpr float BeginShift = 0.045f; // the zone begins in the middle of the first turning sample
    static constexpr float EndShift = 0.012f;
    static constexpr float MinDirection = 0.00001f;

    // The path must outlive the scan.
    PathTurns(PartPath& path, float difficulty);

    PathTurns& Find();
    // The turns in path order; they live in the scan, so keep the scan for
    // as long as you read them (not `PathTurns(...).Find().All()` in a loop).
    const std::vector<TrackTurn>& All() const { return _turns; }
    float SkipAfterTurn() const { return _skip; }
    // The signed bend at scan position s (degrees).
    float BendAngleAt(float s) const;
    static float SkipFor(float difficulty);

private:
    PartPath& _path;
    std::vector<TrackTurn> _turns;
    float _skip;
};

} // namespace CodeBase::Logic::Track
