#pragma once

#include "track/SubtractiveRandom.h"

namespace CodeBase::Logic::Trials {

// Draws of the sky's placement generator (the track plans' subtractive
// generator), so every run of a trial shows the same sky.
struct RandomExtensions {
    // raw / MBIG in doubles: 0 <= u < 1.
    static double Unit(Track::SubtractiveRandom& generator);
    // The unit value times n, truncated: 0 <= result < n (0 for n <= 0).
    static int Below(Track::SubtractiveRandom& generator, int n);
    // The unit value rounded to a float and clamped to [0, 1], mapped onto
    // min..max in single precision.
    static float Range(Track::SubtractiveRandom& generator, float min, float max);
};

} // namespace CodeBase::Logic::Trials
