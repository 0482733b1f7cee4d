#pragma once

#include <string>
#include <vector>

#include "core/CoreFwd.h"
#include "core/ITrackLocation.h"

namespace CodeBase::Trials {

// The plan of one trial's tracks: level n is stage n (stage index n - 1).
// A trial track has no coins, checkpoints, borders or bonus platforms, its
// rivals are neither slowed down nor speed-adjusted, and the boost limit and
// performance multiplier are the same for every trial.
class TrialTrackLocation final : public Logic::Track::ITrackLocation {
public:
    static constexpr float MaxBoost = 0.8f;
    static constexpr float Performance = 0.85f;
    static constexpr float FallbackRoadWidth = 20.0f; // metres, for a level with no stage
    static constexpr int ColorsStep = 5;
    static constexpr int SingleDriver = 1;
    static constexpr int FirstStageLevel = 1;

    // `trial` is the catalogue's and outlives the location.
    explicit TrialTrackLocation(const Trial& trial)
        : _trial(&trial)
    {
    }

    std::vector<std::string> ConfigurationFor(int race) override;
    std::string Environment() override;
    float MaxSpeedBoost() override { return MaxBoost; }
    bool RivalSlowdownAllowed() override { return false; }
    bool SpeedDifficultyApplied() override { return false; }
    float PerformanceMultiplier() override { return Performance; }
    float RoadWithFor(int level) override;
    bool IsRoadWidthAppliedFor(int level) override;
    // 1, 6, 11, ...: each stage one scenery colour on.
    int EnvironmentLevelFor(int level) override { return ColorsStep * level - (ColorsStep - 1); }
    bool IsPlatformBonus(int) override { return false; }
    bool IsBonus(int) override { return false; }
    bool IsRequiredCoinsFor(int) override { return false; }
    bool IsRequiredCheckpointsFor(int) override { return false; }
    bool IsRequiredBordersFor(int) override { return false; }
    int DriversNumberFor(int level) override;

    static int LevelFor(int stageIndex) { return stageIndex + FirstStageLevel; }
    // The stage of a level, or null.
    const TrialStage* StageOn(int level) const;
    const Trial& GetTrial() const { return *_trial; }

private:
    const Trial* _trial;
};

} // namespace CodeBase::Trials
