/*
 * Carries a level's race settings as one value: the constructor fills it and the getters read it,
 * with no setters between. Numbers are stored as passed, without range checks, so the caller
 * answers for sensible ones.
 */
#pragma once

namespace CodeBase::Logic::Track {

// The race settings of a built track's level, read-only once made.
class TrackOptions {
public:
    TrackOptions() = default;
    TrackOptions(int driversNumber, bool isBonus, float maxSpeedBoost, bool rivalSlowdownAllowed,
        bool speedDifficultyApplied, float performanceMultiplier)
        : _driversNumber(driversNumber)
        , _isBonus(isBonus)
        , _maxSpeedBoost(maxSpeedBoost)
        , _rivalSlowdownAllowed(rivalSlowdownAllowed)
        , _speedDifficultyApplied(speedDifficultyApplied)
        , _performanceMultiplier(performanceMultiplier)
    {
    }

    int DriversNumber() const { return _driversNumber; }
    bool IsBonus() const { return _isBonus; }
    float MaxSpeedBoost() const { return _maxSpeedBoost; }
    bool RivalSlowdownAllowed() const { return _rivalSlowdownAllowed; }
    bool SpeedDifficultyApplied() const { return _speedDifficultyApplied; }
    float PerformanceMultiplier() const { return _performanceMultiplier; }

private:
    // A default-made object describes a lone driver in a plain race: no boost, both switches off,
    // and a performance multiplier of 1, which leaves a product unchanged.
    int _driversNumber = 1;
    bool _isBonus = false;
    float _maxSpeedBoost = 0.0f;
    bool _rivalSlowdownAllowed = false;
    bool _speedDifficultyApplied = false;
    float _performanceMultiplier = 1.0f;
};

} // namespace CodeBase::Logic::Track
