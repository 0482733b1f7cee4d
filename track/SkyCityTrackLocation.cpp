/*
 * Turns a race number into a list of part names, and answers the race's rules from the same
 * number. ConfigurationFor asks MapFor for types and indices; MapFor hands the race to the bonus,
 * beginners or generated plan, and PartsOf supplies the array each index points into. No random
 * numbers or stored progress are involved, so the result depends only on the race and the authored
 * arrays. The rules repeat the bonus arithmetic of the plans, so the two must be changed together.
 */
#include "track/SkyCityTrackLocation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"

namespace CodeBase::Logic::Track {

namespace {

struct BeginnerEntry {
    PartType Type;
    int Id;
};

struct BeginnerRace {
    int Race;
    std::vector<BeginnerEntry> Parts;
};

using enum PartType;

// The first regular races, made by hand: one super-easy part at a time,
// then pairs, easy parts from race 11 and the first hard ones at 17 and 18.
const std::vector<BeginnerRace>& BeginnersTable()
{
    // Races 5, 10, 15 and 20 are absent because MapFor sends them to the bonus plan first.
    static const std::vector<BeginnerRace> table{
        {1, {{SuperEasy, 0}}},
        {2, {{SuperEasy, 1}}},
        {3, {{SuperEasy, 2}}},
        {4, {{SuperEasy, 3}}},
        {6, {{SuperEasy, 4}}},
        {7, {{SuperEasy, 5}}},
        {8, {{SuperEasy, 6}, {SuperEasy, 4}}},
        {9, {{SuperEasy, 7}, {SuperEasy, 8}}},
        {11, {{Easy, 3}}},
        {12, {{Easy, 4}, {Easy, 5}}},
        {13, {{Medium, 0}, {Medium, 2}}},
        {14, {{Medium, 6}, {Medium, 1}}},
        {16, {{Medium, 7}, {Medium, 8}}},
        {17, {{Medium, 3}, {Hard, 1}}},
        {18, {{Hard, 2}, {Medium, 5}}},
        {19, {{Medium, 0}, {Medium, 6}}},
    };
    return table;
}

// An index that runs past its array starts again at the front. Computed in
// 64 bits: race numbers near the int limit must not overflow on the way.
int Wrap(long long index, std::size_t count)
{
    if (count == 0) // nothing to wrap into: the unwrapped index, which the lookup then refuses
        return static_cast<int>(std::min<long long>(index, 0x7fffffff));
    // Index 7 in an array of 3 becomes 1. The index must not be negative, as the remainder would
    // be negative too.
    return static_cast<int>(index % static_cast<long long>(count));
}

} // namespace

const std::vector<std::string>& SkyCityTrackLocation::PartsOf(PartType type) const
{
    switch (type) {
    case SuperEasy: return SuperEasyParts;
    case Easy: return EasyParts;
    case Medium: return MediumParts;
    case Hard: return HardParts;
    case BonusPlatform: return BonusPlatformParts;
    case BonusLong: return BonusLongParts;
    }
    // Reached only by a value cast from outside the enumerators, since each case above returns.
    throw std::out_of_range("type: no part type " + std::to_string(static_cast<int>(type)));
}

std::vector<std::string>& SkyCityTrackLocation::PartsOf(PartType type)
{
    // Casting const away is sound here because this overload runs only on a non-const object.
    return const_cast<std::vector<std::string>&>(static_cast<const SkyCityTrackLocation&>(*this).PartsOf(type));
}

int SkyCityTrackLocation::MinimumCountOf(PartType type)
{
    // Starting at -1 makes a type the table never uses come out as 0, which the last line raises
    // to 1. SuperEasy reaches index 8 and so needs 9 templates; Hard reaches 2 and needs 3.
    int highest = -1;
    for (const BeginnerRace& race : BeginnersTable()) {
        for (const BeginnerEntry& entry : race.Parts) {
            if (entry.Type == type)
                highest = std::max(highest, entry.Id);
        }
    }
    return std::max(highest + 1, 1);
}

TrackMapData SkyCityTrackLocation::MapFor(int race) const
{
    if (race < 1)
        throw std::out_of_range("race: Race number starts at 1, got " + std::to_string(race));
    // Must come before the beginners check: race 5 is also below the limit but has no table entry,
    // and BeginnersMapFor would throw.
    if (race % 5 == 0)
        return BonusMapFor(race);
    if (race <= LastBeginnerRace)
        return BeginnersMapFor(race);
    return GeneratedMapFor(race);
}

TrackMapData SkyCityTrackLocation::BeginnersMapFor(int race)
{
    for (const BeginnerRace& entry : BeginnersTable()) {
        if (entry.Race != race)
            continue;
        TrackMapData map(entry.Parts.size());
        for (std::size_t k = 0; k < entry.Parts.size(); ++k) {
            map.Types[k] = entry.Parts[k].Type;
            // Copied without wrapping, so ConfigurationFor has to check it against the array size.
            map.PartIds[k] = entry.Parts[k].Id;
        }
        return map;
    }
    throw std::out_of_range("race: no beginners track for race " + std::to_string(race));
}

TrackMapData SkyCityTrackLocation::BonusMapFor(int race) const
{
    if (race < 1 || race % 5 != 0)
        throw std::out_of_range("race: race " + std::to_string(race) + " is not a bonus race");
    // q numbers the bonus races: race 5 is 1, race 10 is 2. Every third is a platform bonus, the
    // rest are long ones.
    const int q = race / 5;
    PartType type = BonusLong;
    std::size_t length = 1;
    int first = 0;
    if (q % 3 != 0) {
        // The long bonuses count on through the array, one step per long bonus race.
        const int b = q - race / 15;
        // b counts the long bonuses so far, leaving out the platform ones. Race 10 has b 2 and
        // takes two parts from index 1; race 35 has q 7 and b 5 and takes three parts, indices 4
        // to 6. The very first one, race 5, is a single part.
        length = b == 1 ? 1 : static_cast<std::size_t>((race / 20) % 2 + 2);
        first = b - 1;
    } else {
        type = BonusPlatform;
        const int r = race / 15 - 1;
        // r counts platform bonuses from 0, and the length switches between one and two after
        // every three of them: race 15 takes index 0 alone, race 60 has r 3 and takes 3 and 4.
        length = static_cast<std::size_t>((r / 3) % 2 + 1);
        first = r;
    }
    const std::size_t count = PartsOf(type).size();
    TrackMapData map(length);
    for (std::size_t k = 0; k < length; ++k) {
        map.Types[k] = type;
        map.PartIds[k] = Wrap(static_cast<long long>(first) + static_cast<long long>(k), count);
    }
    return map;
}

TrackMapData SkyCityTrackLocation::GeneratedMapFor(int race) const
{
    // Race 21 gets difficulties 1, 0, 2 (medium, easy, hard); race 22 gets 2, 2, 1.
    if (race <= LastBeginnerRace || race % 5 == 0)
        throw std::out_of_range("race: race " + std::to_string(race) + " is not a generated race");
    // Difficulty 0 easy, 1 medium, 2 hard.
    const int difficulties[PartsCount] = {
        std::min(race % 3 + 1, 2),
        race % 2 == 1 ? 0 : 2,
        race % 2 + 1,
    };
    TrackMapData map(PartsCount);
    for (int k = 0; k < PartsCount; ++k) {
        // The cast relies on Easy, Medium and Hard following one another from 1 in PartType;
        // reordering the enum would change the tracks.
        const auto type = static_cast<PartType>(difficulties[k] + 1);
        map.Types[static_cast<std::size_t>(k)] = type;
        // Adding k keeps two slots of the same difficulty on different parts when the array has
        // more than two. Race 22 asks for hard parts 24 and 25, which in an array of 10 are 4 and
        // 5.
        map.PartIds[static_cast<std::size_t>(k)]
            = Wrap(static_cast<long long>(race) + k + difficulties[k], PartsOf(type).size());
    }
    return map;
}

std::vector<std::string> SkyCityTrackLocation::ConfigurationFor(int race)
{
    const TrackMapData map = MapFor(race);
    std::vector<std::string> parts;
    parts.reserve(map.Length() + 2);
    parts.push_back(StartPart);
    for (std::size_t k = 0; k < map.Length(); ++k) {
        const std::vector<std::string>& array = PartsOf(map.Types[k]);
        const int id = map.PartIds[k];
        // Catches the indices that were not wrapped: a beginners entry beyond its array, or
        // anything looked up in an empty one. With eight super-easy parts, race 9 keeps index 7
        // and loses index 8.
        if (id < 0 || static_cast<std::size_t>(id) >= array.size()) {
            Engine::Log::Error("Track",
                "SkyCity race " + std::to_string(race) + ": no " + std::string(ToString(map.Types[k])) + " part "
                    + std::to_string(id) + " (the plan has " + std::to_string(array.size()) + "); left out");
            continue;
        }
        parts.push_back(array[static_cast<std::size_t>(id)]);
    }
    parts.push_back(FinishPart);
    return parts;
}

float SkyCityTrackLocation::RoadWithFor(int level)
{
    if (IsBonus(level))
        return IsPlatformBonus(level) ? 19.5f : 26.0f;
    // (written so that no level, however far out, overflows)
    const int narrowing = level > 13 ? std::max(9 - std::min(level - 13, 9), 0) : 9;
    // The cap hides the first steps of the narrowing: level 14 works out to 28 and gets 26.5,
    // level 16 gets 26, level 21 gets 21 and level 22 reaches 20.
    return std::min(20.0f + static_cast<float>(narrowing), 26.5f);
}

bool SkyCityTrackLocation::IsPlatformBonus(int level)
{
    // True for multiples of 15, the same split BonusMapFor makes; if they disagreed, a race would
    // get the road width of the other bonus.
    return level % 5 == 0 && (level / 5) % 3 == 0;
}

bool SkyCityTrackLocation::IsRequiredCoinsFor(int level)
{
    // The other half of the bonus races: on a multiple of five exactly one of this and
    // IsPlatformBonus holds.
    return level % 5 == 0 && (level / 5) % 3 != 0;
}

int SkyCityTrackLocation::DriversNumberFor(int level)
{
    // Bonus races are settled here, so the thresholds below see regular levels only: level 70
    // still returns 1, and 71 is the first with 5.
    if (level < 3 || level % 5 == 0)
        return 1;
    if (level < 12)
        return 2;
    if (level < 20)
        return 3;
    if (level < 70)
        return 4;
    return 5;
}

} // namespace CodeBase::Logic::Track
