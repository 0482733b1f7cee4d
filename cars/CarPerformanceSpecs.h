#pragma once

#include <string>

#include "core/CarPerformanceData.h"

namespace CodeBase::Cars::Core {

// Driving values made from upgrade levels. Dormant in this game (the feature
// switch GameFeatures::PerformanceUpgrades is off), but kept whole so that a
// race builder can turn it on: each level adds its step, scaled by the
// track's performance multiplier.
class CarPerformanceSpecs {
public:
    static constexpr int MaxUpgradeLevel = 3;
    static constexpr float MaxSpeedBase = 5.1f;
    static constexpr float AccelerationBase = 0.05f;
    static constexpr float DriftAngleBase = 15.0f;
    static constexpr float SideSlipFactorBase = 50.0f;
    static constexpr float MaxSpeedStep = 0.18f;
    static constexpr float AccelerationStep = 0.01f;
    static constexpr float DriftAngleStep = 0.027f;
    static constexpr float SideSlipFactorStep = 1.22f;
    static constexpr float BoostStep = 0.04f;

    // Levels are read clamped to 0..MaxUpgradeLevel; speedBoost is the base of
    // Boost (the track's top-speed boost), statsMultiplier scales every step.
    CarPerformanceSpecs(Data::CarPerformanceData upgrades, float speedBoost, float statsMultiplier);

    float MaxSpeed() const { return _maxSpeed; } // internal speed units
    float Acceleration() const { return _acceleration; } // per physics step
    float DriftAngle() const { return _driftAngle; } // steering power
    float SideSlipFactor() const { return _sideSlipFactor; }
    float Boost() const { return _boost; }
    const Data::CarPerformanceData& Upgrades() const { return _upgrades; }

    // "Max Speed:{0}, Acc:{1}, Angle:{2}, Boost:{3}"
    std::string ToString() const;

private:
    Data::CarPerformanceData _upgrades;
    float _statsMultiplier;
    float _boostBase;
    float _maxSpeed;
    float _acceleration;
    float _driftAngle;
    float _sideSlipFactor;
    float _boost;
};

// "Max Speed: {0}, DriftAngle: {1}, Boost: {2}" with the three levels.
std::string ToString(const Data::CarPerformanceData& levels);

} // namespace CodeBase::Cars::Core
