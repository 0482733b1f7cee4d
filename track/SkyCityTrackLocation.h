#pragma once

#include <string>
#include <vector>

#include "core/ITrackLocation.h"
#include "track/PartType.h"
#include "track/TrackMapData.h"

namespace CodeBase::Logic::Track {

// The plan of SkyCity, the first location (authored in the track record,
// see TrackStaticData). Every fifth race is a bonus race: a long bonus lined
// with coins, or every third of them a platform bonus. The other races up to
// 20 follow a hand-made beginners table; from 21 on a regular track is three
// race parts chosen from the race number alone, so a race always has the same
// parts.
//
//   race % 5 == 0   bonus map: consecutive BonusLong or BonusPlatform parts
//   race <= 20      beginners table (SuperEasy, Easy, Medium, Hard parts)
//   otherwise       generated: three parts of difficulties that follow the
//                   race number's remainders by 3 and by 2
//
// Indices run on in the arrays and wrap around at their ends, so any array
// size from one works for the bonus and generated races; the beginners table
// needs MinimumCountOf(type) templates of each type. A part the arrays cannot
// give (an empty array, a beginners index past its array) is left out of the
// race with a log line.
class SkyCityTrackLocation final : public ITrackLocation {
public:
    static constexpr int PartsCount = 3; // race parts of a generated track
    static constexpr int MinRaceWithoutBordersId = 10; // regular races from here on have no borders
    static constexpr int LastBeginnerRace = 20;

    // --- authored content -------------------------------------------------------------------------
    std::string EnvironmentTemplate; // the location's scenery
    std::string StartPart;
    std::string FinishPart;
    std::vector<std::string> SuperEasyParts;
    std::vector<std::string> EasyParts;
    std::vector<std::string> MediumParts;
    std::vector<std::string> HardParts;
    std::vector<std::string> BonusPlatformParts;
    std::vector<std::string> BonusLongParts;

    // The array of a type (throws std::out_of_range for a value outside PartType).
    const std::vector<std::string>& PartsOf(PartType type) const;
    std::vector<std::string>& PartsOf(PartType type);
    // How many templates of a type the beginners table reaches (bonus arrays: 1).
    static int MinimumCountOf(PartType type);

    // --- the part choice --------------------------------------------------------------------------
    // The race parts of a race, indices already wrapped by the array sizes.
    // Throws std::out_of_range for a race below 1.
    TrackMapData MapFor(int race) const;
    static TrackMapData BeginnersMapFor(int race); // races 1..20 that are not bonus races
    TrackMapData BonusMapFor(int race) const; // race divisible by 5
    TrackMapData GeneratedMapFor(int race) const; // race above 20, not divisible by 5

    // Start part, the race parts of MapFor(race), finish part.
    std::vector<std::string> ConfigurationFor(int race) override;
    std::string Environment() override { return EnvironmentTemplate; }

    // --- race rules -------------------------------------------------------------------------------
    float MaxSpeedBoost() override { return 0.8f; }
    bool RivalSlowdownAllowed() override { return true; }
    bool SpeedDifficultyApplied() override { return true; }
    float PerformanceMultiplier() override { return 0.85f; }

    // Bonus races: 19.5 m on a platform bonus, 26 m on a long one; regular
    // races: 26.5 m up to level 14, narrowing by a metre a level to 20 m from
    // level 22 on.
    float RoadWithFor(int level) override;
    bool IsRoadWidthAppliedFor(int) override { return true; }
    int EnvironmentLevelFor(int level) override { return level; }
    bool IsPlatformBonus(int level) override;
    bool IsBonus(int level) override { return level % 5 == 0; }
    bool IsRequiredCoinsFor(int level) override; // the long bonus races
    bool IsRequiredCheckpointsFor(int level) override { return level % 5 != 0 && level > 10; }
    bool IsRequiredBordersFor(int level) override { return level % 5 == 0 || level < MinRaceWithoutBordersId; }
    // 1 on bonus races and levels 1-2, then 2 up to 11, 3 up to 19, 4 up to 69, 5 from 70.
    int DriversNumberFor(int level) override;
};

} // namespace CodeBase::Logic::Track
