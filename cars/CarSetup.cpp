/*
 * Picks a level's top speed, with upgrade specs taking precedence over the fixed values and the
 * platform cap.
 */
#include "cars/CarSetup.h"

#include <algorithm>

namespace CodeBase::Cars::Core {

float CarSetup::ComputeMaxCarSpeed(
    const CarPerformanceSpecs* specs, bool speedDifficultyApplied, float globalDifficulty, bool isPlatformBonusTrack)
{
    if (specs) {
        // Specs of 5.64 at difficulty 0.5 give 0.225 + 5.19 = 5.415; difficulty 1 reaches the full
        // 5.64.
        if (speedDifficultyApplied)
            return globalDifficulty * DifficultySpeedRange + (specs->MaxSpeed() - DifficultySpeedRange);
        return specs->MaxSpeed();
    }
    float speed = speedDifficultyApplied ? BaseMaxSpeed + globalDifficulty * DifficultySpeedRange : DefaultMaxSpeed;
    if (isPlatformBonusTrack)
        speed = std::min(speed, PlatformBonusMaxSpeed);
    return speed;
}

} // namespace CodeBase::Cars::Core
