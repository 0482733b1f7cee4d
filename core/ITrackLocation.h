#pragma once

#include <string>
#include <vector>

namespace CodeBase::Logic::Track {

// A location's plan: which parts make up the track of a race number and the
// race rules of a level ("race number" and "level" are the same number). The
// SkyCity and Port plans, the development test tracks and a trial's stages
// implement it; the track factory asks it while it builds. Templates are
// resource paths.
class ITrackLocation {
public:
    virtual ~ITrackLocation() = default;

    // The part templates of the race, start part first, finish part last.
    virtual std::vector<std::string> ConfigurationFor(int race) = 0;
    // The scenery template of the location.
    virtual std::string Environment() = 0;

    // Fixed race settings, copied into the track's options.
    virtual float MaxSpeedBoost() = 0;
    virtual bool RivalSlowdownAllowed() = 0;
    virtual bool SpeedDifficultyApplied() = 0;
    virtual float PerformanceMultiplier() = 0;

    // Per-level rules.
    virtual float RoadWithFor(int level) = 0; // road width in metres
    // True: the width is imposed on every part; false: parts keep their own.
    virtual bool IsRoadWidthAppliedFor(int level) = 0;
    virtual int EnvironmentLevelFor(int level) = 0; // level handed to the scenery
    virtual bool IsPlatformBonus(int level) = 0;
    virtual bool IsBonus(int level) = 0;
    virtual bool IsRequiredCoinsFor(int level) = 0; // the whole track lined with coins
    virtual bool IsRequiredCheckpointsFor(int level) = 0;
    virtual bool IsRequiredBordersFor(int level) = 0;
    virtual int DriversNumberFor(int level) = 0; // cars in the race, the player's included
};

} // namespace CodeBase::Logic::Track
