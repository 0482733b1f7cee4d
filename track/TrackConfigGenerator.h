#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace CodeBase::Logic::Track {

// The Port plan's part chooser (authored in the track record, see
// TrackStaticData): a start part, a finish part and race parts of three
// difficulties (0 easy, 1 medium, 2 hard).
//
// Races 1-9 follow a hand-made beginners table. From race 10 on each of the
// TrackPartsCount race parts is drawn from the race number alone, with this
// class's own SubtractiveRandom (never the game's generator), so a race has
// the same track on every device and whatever else was drawn before:
//
//   a = SubtractiveRandom(race).Next(99999)              (the same for every part)
//   for part p = 0, 1, 2:
//     G = SubtractiveRandom((p + a) * 41237 + 133649117)  (32-bit, wrapping)
//     difficulty d = G.Next(3); part = PartsOf(d)[G.Next(size of PartsOf(d))]
//
// A part the arrays cannot give (an empty array, a beginners index past its
// array) is left out of the race with a log line.
class TrackConfigGenerator {
public:
    static constexpr int MaxDifficulty = 2;
    static constexpr int TrackPartsCount = 3; // race parts of a generated track
    static constexpr int LastBeginnerRace = 9;

    // --- authored content -------------------------------------------------------------------------
    std::string StartPart;
    std::string FinishPart;
    std::vector<std::string> EasyParts;
    std::vector<std::string> MediumParts;
    std::vector<std::string> HardParts;

    // The array of a difficulty; throws std::out_of_range ("difficulty:
    // Difficulty doesn't exist") outside 0..MaxDifficulty.
    const std::vector<std::string>& PartsOf(int difficulty) const;
    std::vector<std::string>& PartsOf(int difficulty);
    // How many templates of a difficulty the beginners table reaches.
    static int MinimumCountOf(int difficulty);

    // --- the part choice --------------------------------------------------------------------------
    // One drawn (or table) race part: its difficulty and index in that array.
    struct Choice {
        int Difficulty = 0;
        int Index = 0;
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    // The draws of a race (any race number), given the sizes of the three arrays.
    std::array<Choice, TrackPartsCount> DrawsFor(int race) const;
    // Races 1..LastBeginnerRace; throws std::out_of_range ("race: Race number
    // is too high for beginner track") past the table, and for a race below 1.
    static std::vector<Choice> BeginnerChoicesFor(int race);

    // Start part, the three drawn race parts, finish part.
    std::vector<std::string> GetFor(int race) const;
    // Start part, the beginners-table race parts, finish part (throws as
    // BeginnerChoicesFor).
    std::vector<std::string> GetBeginnerFor(int race) const;

    // A developer aid: logs "Race: 12: |  Easy_3 | Medium_1 | Hard_0 |" with
    // the draws of GetFor, and returns the line.
    std::string GetForTest(int race) const;
    // "Easy", "Medium" or "Hard"; throws std::out_of_range ("type: ...") for
    // any other difficulty.
    static std::string_view DifficultyName(int type);

private:
    std::vector<std::string> PartsFor(int race, const Choice* choices, std::size_t count) const;
};

} // namespace CodeBase::Logic::Track
