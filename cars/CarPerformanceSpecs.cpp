/*
 * Turns upgrade levels into driving values once, in the constructor; the getters then just return
 * them. Each value is a base plus level times step times multiplier, so level 0 or a multiplier of
 * 0 gives the plain base.
 */
#include "cars/CarPerformanceSpecs.h"

#include <algorithm>

#include "engine/base/Format.h"

namespace CodeBase::Cars::Core {

namespace {
// Out-of-range levels are pulled in: 7 counts as 3 and -2 as 0.
float Level(int level)
{
    return static_cast<float>(std::clamp(level, 0, CarPerformanceSpecs::MaxUpgradeLevel));
}
} // namespace

CarPerformanceSpecs::CarPerformanceSpecs(Data::CarPerformanceData upgrades, float speedBoost, float statsMultiplier)
    : _upgrades(upgrades)
    , _statsMultiplier(statsMultiplier)
    , _boostBase(speedBoost)
{
    const float m = _statsMultiplier;
    // Level 3 with multiplier 1 gives 5.1 + 3 * 0.18 = 5.64.
    _maxSpeed = MaxSpeedBase + Level(_upgrades.Speed) * MaxSpeedStep * m;
    // There is no acceleration level: acceleration grows with the speed level.
    _acceleration = AccelerationBase + Level(_upgrades.Speed) * AccelerationStep * m;
    _driftAngle = DriftAngleBase + Level(_upgrades.DriftAngle) * DriftAngleStep * m;
    _sideSlipFactor = SideSlipFactorBase + Level(_upgrades.DriftAngle) * SideSlipFactorStep * m;
    _boost = _boostBase + Level(_upgrades.Boost) * BoostStep * m;
}

std::string CarPerformanceSpecs::ToString() const
{
    return Engine::Format(
        "Max Speed:{0}, Acc:{1}, Angle:{2}, Boost:{3}", _maxSpeed, _acceleration, _driftAngle, _boost);
}

// Prints the levels as stored, without the clamping.
std::string ToString(const Data::CarPerformanceData& levels)
{
    return Engine::Format("Max Speed: {0}, DriftAngle: {1}, Boost: {2}", levels.Speed, levels.DriftAngle, levels.Boost);
}

} // namespace CodeBase::Cars::Core
