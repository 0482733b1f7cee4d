/*
 * Scales each raw draw to a unit double, from which the integer and float draws are derived.
 */
#include "trials/RandomExtensions.h"

#include <algorithm>

namespace CodeBase::Logic::Trials {

double RandomExtensions::Unit(Track::SubtractiveRandom& generator)
{
    return generator.NextRaw() * (1.0 / Track::SubtractiveRandom::MBIG);
}

int RandomExtensions::Below(Track::SubtractiveRandom& generator, int n)
{
    // Drawn before n is checked, so an empty range still advances the generator and later draws
    // don't shift.
    const double u = Unit(generator);
    return n > 0 ? static_cast<int>(u * n) : 0;
}

float RandomExtensions::Range(Track::SubtractiveRandom& generator, float min, float max)
{
    const float t = std::clamp(static_cast<float>(Unit(generator)), 0.0f, 1.0f);
    return (max - min) * t + min;
}

} // namespace CodeBase::Logic::Trials
