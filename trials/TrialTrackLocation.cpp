/*
 * Each per-level answer goes through StageOn, and a level with no stage gets a neutral default: no
 * parts, the fallback width, a width that is not applied, one driver.
 */
#include "trials/TrialTrackLocation.h"

#include "core/Trial.h"

namespace CodeBase::Trials {

const TrialStage* TrialTrackLocation::StageOn(int level) const
{
    // Levels count from 1 and stages from 0: level 1 reads index 0, level 3 index 2.
    return _trial->StageAt(level - FirstStageLevel);
}

std::vector<std::string> TrialTrackLocation::ConfigurationFor(int race)
{
    const TrialStage* stage = StageOn(race);
    return stage ? stage->Parts() : std::vector<std::string>{};
}

std::string TrialTrackLocation::Environment()
{
    return _trial->Environment();
}

float TrialTrackLocation::RoadWithFor(int level)
{
    const TrialStage* stage = StageOn(level);
    return stage ? stage->RoadWidth() : FallbackRoadWidth;
}

bool TrialTrackLocation::IsRoadWidthAppliedFor(int level)
{
    const TrialStage* stage = StageOn(level);
    return stage && stage->IsRoadWidthApplied();
}

int TrialTrackLocation::DriversNumberFor(int level)
{
    const TrialStage* stage = StageOn(level);
    return stage ? stage->DriversNumber() : SingleDriver;
}

} // namespace CodeBase::Trials
