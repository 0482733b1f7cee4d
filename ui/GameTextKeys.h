/*
 * Holds the text keys as compile-time constants and picks among them by finishing place or rarity.
 * The results screen and the labels over cars have separate place keys, as the garage and the gift
 * screen have separate rarity keys, so each wording can be translated differently. The views point
 * at string literals and stay valid for the whole run. A key must match its table entry exactly,
 * because the compiler cannot check the spelling.
 */
#pragma once

#include <string_view>

#include "core/ModelCategoryId.h"

namespace CodeBase::UI {

// The text keys game code shows (trial texts have their own). The keys'
// translations live in data/StaticData/Localization/Tables.
class GameTextKeys {
public:
    // Places count from 1, so a zero-based index must be raised by one before it is passed to the
    // place lookups.
    static constexpr int FirstPlace = 1;
    static constexpr int SecondPlace = 2;
    static constexpr int ThirdPlace = 3;

    // HomeScreenState::BestKey repeats this string; a rename has to change both and the tables.
    static constexpr std::string_view MenuBest = "menu.best";
    // The four garage rarities are passed by position to the lookup in the source file, as are the
    // gift ones below; swapping two there would compile and show the wrong rarity.
    static constexpr std::string_view GarageUncommon = "garage.rarity.uncommon";
    static constexpr std::string_view GarageRare = "garage.rarity.rare";
    static constexpr std::string_view GarageEpic = "garage.rarity.epic";
    static constexpr std::string_view GarageLegendary = "garage.rarity.legendary";
    static constexpr std::string_view GarageBuy = "garage.buy";
    static constexpr std::string_view GarageUnlock = "garage.unlock";
    static constexpr std::string_view GarageGetCoins = "garage.get_coins";
    static constexpr std::string_view GarageGet = "garage.get";
    static constexpr std::string_view GarageGiftLevel = "garage.gift_level";
    static constexpr std::string_view ResultsRace = "results.race";
    static constexpr std::string_view ResultsCompleted = "results.completed";
    static constexpr std::string_view ResultsYouWin = "results.you_win";
    static constexpr std::string_view ResultsYouPlaced = "results.you_placed";
    static constexpr std::string_view ResultsTryAgain = "results.try_again";
    static constexpr std::string_view ResultsPlace1 = "results.place_1";
    static constexpr std::string_view ResultsPlace2 = "results.place_2";
    static constexpr std::string_view ResultsPlace3 = "results.place_3";
    // Shared by all places without a key of their own, such as 4 or 12, so the key alone does not
    // tell which place it was.
    static constexpr std::string_view ResultsPlaceN = "results.place_n";
    static constexpr std::string_view ResultsEnough = "results.enough";
    static constexpr std::string_view GiftUncommon = "gift.rarity.uncommon";
    static constexpr std::string_view GiftRare = "gift.rarity.rare";
    static constexpr std::string_view GiftEpic = "gift.rarity.epic";
    static constexpr std::string_view GiftLegendary = "gift.rarity.legendary";
    static constexpr std::string_view GiftGetProgress = "gift.get_progress";
    static constexpr std::string_view GiftNoThanks = "gift.no_thanks";
    static constexpr std::string_view GiftContinue = "gift.continue";
    static constexpr std::string_view NotifyBodyKitUnlocked = "notify.body_kit_unlocked";
    static constexpr std::string_view RaceGo = "race.go";
    static constexpr std::string_view RaceVictory = "race.victory";
    static constexpr std::string_view RacePerfect = "race.perfect";
    static constexpr std::string_view RaceGoodLanding = "race.good_landing";
    static constexpr std::string_view RaceFeedElimination = "race.feed.elimination";
    static constexpr std::string_view RaceFeedQuadElimination = "race.feed.quad_elimination";
    static constexpr std::string_view RaceFeedDomination = "race.feed.domination";
    static constexpr std::string_view RaceFeedReverseDrift = "race.feed.reverse_drift";
    static constexpr std::string_view RaceFeedSpin360 = "race.feed.spin_360";
    static constexpr std::string_view RacePlace1 = "race.place_1";
    static constexpr std::string_view RacePlace2 = "race.place_2";
    static constexpr std::string_view RacePlace3 = "race.place_3";
    // The counterpart of ResultsPlaceN for the label over a car.
    static constexpr std::string_view RacePlaceN = "race.place_n";

    // The first three places have keys of their own; every other place
    // (0 and below included) shares `other`.
    static constexpr std::string_view PlaceKeyOf(
        int place, std::string_view first, std::string_view second, std::string_view third, std::string_view other)
    {
        // With the results keys, place 2 gives results.place_2 and place 4 gives results.place_n.
        // Since there is a default, no input fails, unlike the rarity lookups.
        switch (place) {
        case FirstPlace: return first;
        case SecondPlace: return second;
        case ThirdPlace: return third;
        default: return other;
        }
    }
    // The results screen's place text.
    static constexpr std::string_view PlaceOf(int place)
    {
        return PlaceKeyOf(place, ResultsPlace1, ResultsPlace2, ResultsPlace3, ResultsPlaceN);
    }
    // The place label over a car.
    static constexpr std::string_view CarPlaceOf(int place)
    {
        return PlaceKeyOf(place, RacePlace1, RacePlace2, RacePlace3, RacePlaceN);
    }
    // std::out_of_range for a value that is no rarity.
    static std::string_view GarageRarityOf(Data::ModelCategoryId category);
    // Throws like the garage lookup; Epic gives gift.rarity.epic here and garage.rarity.epic
    // there.
    static std::string_view GiftRarityOf(Data::ModelCategoryId category);
};

} // namespace CodeBase::UI
