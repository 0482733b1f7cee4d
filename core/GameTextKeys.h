#pragma once

#include <span>
#include <string_view>

namespace CodeBase::Services::Localization {

// The text keys the game's code asks the tables for. Every key listed in All
// must have a text in every language of the game; a test checks the shipped
// tables against it, so a key added here without its row fails the build's
// tests.
struct GameTextKeys {
    static constexpr std::string_view RaceGo = "race.go"; // end of the start countdown
    static constexpr std::string_view RacePerfect = "race.perfect"; // a drift zone completed
    static constexpr std::string_view RaceGoodLanding = "race.good_landing"; // a long jump landed
    // The player's place above the car; {0} is the place number.
    static constexpr std::string_view RacePlace1 = "race.place_1";
    static constexpr std::string_view RacePlace2 = "race.place_2";
    static constexpr std::string_view RacePlace3 = "race.place_3";
    static constexpr std::string_view RacePlaceN = "race.place_n";

    // The key of a place's text: places 1 to 3 have their own, any other
    // place (0, negative, 4 and up) the general one.
    static constexpr std::string_view CarPlaceOf(int place)
    {
        switch (place) {
        case 1: return RacePlace1;
        case 2: return RacePlace2;
        case 3: return RacePlace3;
        default: return RacePlaceN;
        }
    }

    static std::span<const std::string_view> All();
};

} // namespace CodeBase::Services::Localization
