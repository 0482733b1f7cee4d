/*
 * Turns a race number into the ordered list of parts for its track: the start part, the chosen
 * middle parts and the finish part. Choices come either from seeded draws or, for the first races,
 * from a fixed table, and both are pairs of difficulty and index that PartsFor turns into names.
 * Only the race number and the sizes of the part lists enter the draws, so changing the length of
 * a list can change tracks that races already had.
 */
#include "track/TrackConfigGenerator.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/base/Log.h"
#include "track/SubtractiveRandom.h"

namespace CodeBase::Logic::Track {

namespace {

using Choice = TrackConfigGenerator::Choice;

// DrawsFor draws these numbers directly, so they have to run from 0 to MaxDifficulty without a
// gap; PartsOf throws on others.
constexpr int Easy = 0;
constexpr int Medium = 1;
constexpr int Hard = 2;

// The first value drawn for a race, shared by all its parts.
constexpr int RaceDrawRange = 99999;
// The part seed is (p + a) * SeedStep + SeedBase in wrapping 32-bit
// arithmetic, so the seeds of one race's parts lie SeedStep apart.
constexpr std::uint32_t SeedStep = 41237;
constexpr std::uint32_t SeedBase = 133649117;

// Row 0 is race 1. BeginnerChoicesFor checks the race only against LastBeginnerRace before
// indexing, so that constant and the number of rows must change together.
const std::vector<std::vector<Choice>>& BeginnersTable()
{
    static const std::vector<std::vector<Choice>> table{
        {{Easy, 4}},
        {{Easy, 2}, {Easy, 1}},
        {{Easy, 1}, {Easy, 0}, {Easy, 2}},
        {{Easy, 3}, {Easy, 2}, {Easy, 5}},
        {{Medium, 0}, {Easy, 3}, {Medium, 3}},
        {{Medium, 4}, {Easy, 5}, {Medium, 7}},
        {{Easy, 4}, {Medium, 3}, {Easy, 0}},
        {{Easy, 6}, {Easy, 2}, {Medium, 6}},
        {{Hard, 1}, {Easy, 5}, {Medium, 1}},
    };
    return table;
}

// The sum is done unsigned because signed overflow is undefined in C++. When part and draw add up
// to 100000, the result is 4257349117, which becomes the seed -37618179.
std::int32_t PartSeed(int part, int raceDraw)
{
    const std::uint32_t p = static_cast<std::uint32_t>(part) + static_cast<std::uint32_t>(raceDraw);
    return static_cast<std::int32_t>(p * SeedStep + SeedBase);
}

} // namespace

const std::vector<std::string>& TrackConfigGenerator::PartsOf(int difficulty) const
{
    switch (difficulty) {
    case Easy: return EasyParts;
    case Medium: return MediumParts;
    case Hard: return HardParts;
    default: throw std::out_of_range("difficulty: Difficulty doesn't exist");
    }
}

std::vector<std::string>& TrackConfigGenerator::PartsOf(int difficulty)
{
    // The cast only removes the const added on this same line; the object itself is not const
    // here.
    return const_cast<std::vector<std::string>&>(static_cast<const TrackConfigGenerator&>(*this).PartsOf(difficulty));
}

int TrackConfigGenerator::MinimumCountOf(int difficulty)
{
    if (difficulty < 0 || difficulty > MaxDifficulty)
        throw std::out_of_range("difficulty: Difficulty doesn't exist");
    // Starting at -1 gives a count of 0 for a difficulty the table does not use. As the table
    // stands, the easy, medium and hard lists need at least 7, 8 and 2 parts.
    int highest = -1;
    for (const std::vector<Choice>& race : BeginnersTable()) {
        for (const Choice& choice : race) {
            if (choice.Difficulty == difficulty)
                highest = std::max(highest, choice.Index);
        }
    }
    return highest + 1;
}

std::array<Choice, TrackConfigGenerator::TrackPartsCount> TrackConfigGenerator::DrawsFor(int race) const
{
    const int raceDraw = SubtractiveRandom(race).Next(RaceDrawRange);
    std::array<Choice, TrackPartsCount> choices{};
    for (int p = 0; p < TrackPartsCount; ++p) {
        SubtractiveRandom part(PartSeed(p, raceDraw));
        Choice& choice = choices[static_cast<std::size_t>(p)];
        // The difficulty must be drawn before the index: both come from the same generator, and
        // the index range depends on the list that was picked. Swapping them would change every
        // drawn track.
        choice.Difficulty = part.Next(MaxDifficulty + 1);
        choice.Index = part.Next(static_cast<int>(PartsOf(choice.Difficulty).size()));
    }
    return choices;
}

std::vector<Choice> TrackConfigGenerator::BeginnerChoicesFor(int race)
{
    if (race < 1)
        throw std::out_of_range("race: Race number starts at 1");
    if (race > LastBeginnerRace)
        throw std::out_of_range("race: Race number is too high for beginner track");
    return BeginnersTable()[static_cast<std::size_t>(race - 1)];
}

std::vector<std::string> TrackConfigGenerator::GetFor(int race) const
{
    const auto choices = DrawsFor(race);
    return PartsFor(race, choices.data(), choices.size());
}

std::vector<std::string> TrackConfigGenerator::GetBeginnerFor(int race) const
{
    const std::vector<Choice> choices = BeginnerChoicesFor(race);
    return PartsFor(race, choices.data(), choices.size());
}

// A choice beyond the end of its list is logged and skipped, so the result can be shorter than
// count + 2. If every choice is skipped, the start and finish parts still remain.
std::vector<std::string> TrackConfigGenerator::PartsFor(int race, const Choice* choices, std::size_t count) const
{
    std::vector<std::string> parts;
    parts.reserve(count + 2);
    parts.push_back(StartPart);
    for (std::size_t k = 0; k < count; ++k) {
        const std::vector<std::string>& array = PartsOf(choices[k].Difficulty);
        const int index = choices[k].Index;
        if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
            Engine::Log::Error("Track",
                "Port race " + std::to_string(race) + ": no " + std::string(DifficultyName(choices[k].Difficulty))
                    + " part " + std::to_string(index) + " (the plan has " + std::to_string(array.size())
                    + "); left out");
            continue;
        }
        parts.push_back(array[static_cast<std::size_t>(index)]);
    }
    parts.push_back(FinishPart);
    return parts;
}

// Shows the raw draws, including any that PartsFor would leave out. A line starts like "Race: 5: |
// Easy_2 | Hard_0 |".
std::string TrackConfigGenerator::GetForTest(int race) const
{
    std::string drawn = "| ";
    for (const Choice& choice : DrawsFor(race))
        drawn += " " + std::string(DifficultyName(choice.Difficulty)) + "_" + std::to_string(choice.Index) + " |";
    std::string line = "Race: " + std::to_string(race) + ": " + drawn;
    Engine::Log::Info("Track", line);
    return line;
}

// The views point at string literals, so callers may keep them.
std::string_view TrackConfigGenerator::DifficultyName(int type)
{
    switch (type) {
    case Easy: return "Easy";
    case Medium: return "Medium";
    case Hard: return "Hard";
    default: throw std::out_of_range("type: Difficulty doesn't exist");
    }
}

} // namespace CodeBase::Logic::Track
