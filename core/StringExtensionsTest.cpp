/*
 * Pins down the saved text of the player's records from both directions: what ToJson writes for
 * known records, and what ToDeserialized makes of complete, partial and broken text. Two builders
 * supply the player records, one fresh and one filled with distinctive values. Exact strings fix
 * the format, while round trips check that reading undoes writing. Other cases hand in literal
 * JSON and look at the values kept and, where a problems list is passed, at the lines appended to
 * it. The cases share only constants and builders, so their order does not matter.
 */
#include "core/StringExtensions.h"

#include <gtest/gtest.h>

#include "core/AdProgress.h"
#include "core/GiftProgress.h"
#include "core/PlayerGameSettings.h"
#include "core/PlayerProgress.h"
#include "core/TrialsProgress.h"

namespace CodeBase::Extensions {
namespace {

using namespace CodeBase::Data;
using CodeBase::Trials::TrialsProgress;

// Compared character by character, so a new field, a changed key order or a single added space
// breaks the match. The adjacent raw literals join into one string with nothing between them.
constexpr const char* NewPlayerJson
    = R"({"LevelId":1,"Scores":0,"BestScores":0,"OwnedItems":{"Rims":[],"Spoilers":[]},"Money":{"Coins":0},)"
      R"("CurrentModelId":14,"PlayerCars":[{"Performance":{"Speed":0,"DriftAngle":0,"Boost":0},"ModelId":14,)"
      R"("ColorId":0,"RimId":0,"SpoilerId":0,"ColorIndex":0,"RimColorIndex":0,"BodyId":0,"Scores":0}],)"
      R"("Location":{"Current":1,"All":[{"Type":1,"Level":1}]},)"
      R"("Stats":{"Wins":0,"Losses":0,"Tricks":0,"WaterFalls":0,"Eliminations":0}})";

// A constructed record has no cars and an undefined location, so both are filled in here. LevelId
// 1 and CurrentModelId 14 in the expected text come from the constructor, and 14 is also the id
// written for the Corsair69 added below.
PlayerProgress NewPlayer()
{
    PlayerProgress progress;
    progress.PlayerCars.emplace_back(CarModelId::Corsair69);
    progress.Location = LocationProgress::Create(1);
    return progress;
}

// A record with something in every field, lists in a deliberate order and
// the enum values that are easy to get wrong (negative, far from the rest).
PlayerProgress Veteran()
{
    PlayerProgress progress;
    progress.LevelId = 212;
    progress.Scores = 4410;
    progress.BestScores = 98000;
    progress.OwnedItems.AddRims(WheelRimId::Shop12);
    progress.OwnedItems.AddRims(WheelRimId::Shop1);
    progress.OwnedItems.AddSpoiler(SpoilerId::Shop29);
    progress.OwnedItems.AddSpoiler(SpoilerId::StockSylph13);
    // A negative amount shows that the sign survives.
    progress.Money.Coins = -15;
    progress.CurrentModelId = CarModelId::Sylph13;
    progress.AddCar(CarModelId::Sylph13);
    progress.AddCar(CarModelId::StallionOld);
    // Taken only after both cars are added, because growing a list such as std::vector can move
    // its elements and leave an earlier reference dangling.
    CarData& sylph = progress.PlayerCars[0];
    // Three different numbers, so a swap of two keys on one side only would show up. Stats below
    // follows the same idea.
    sylph.Performance = {3, 2, 1};
    sylph.ColorId = CarColorId::Custom;
    sylph.RimId = WheelRimId::None;
    sylph.SpoilerId = SpoilerId::None;
    sylph.ColorIndex = 31;
    sylph.RimColorIndex = 4;
    sylph.BodyId = 2;
    sylph.Scores = 777;
    progress.Location = LocationProgress::Create(150);
    // The order of these three calls matters: the port is unlocked at level 1, made current, then
    // advanced, so Level() answers 2 after the round trip.
    progress.Location.UnlockLocation(LocationType::Port, 1);
    progress.Location.SetCurrent(LocationType::Port);
    progress.Location.NextLevel();
    progress.Stats = {10, 20, 30, 40, 50};
    return progress;
}

TEST(StringExtensionsTest, NewPlayerRecordIsWrittenExactly)
{
    EXPECT_EQ(ToJson(NewPlayer()), NewPlayerJson);
}

TEST(StringExtensionsTest, SmallRecordsAreWrittenExactly)
{
    EXPECT_EQ(ToJson(AdProgress{}), R"({"RacesSinceAd":0,"ScheduleStarted":false,"StrategyId":""})");
    // Angle is a float, and widened to double it would print as 0.442000001669..., so this text
    // also checks that the shortest float form is used.
    EXPECT_EQ(ToJson(PlayerGameSettings::CreateDefaultSettings()),
        R"({"_activeCameraPresetType":0,"CameraPresets":{)"
        R"("Default":{"Type":0,"Height":22.0,"Distance":26.0,"Angle":0.442,"Fov":92.0},)"
        R"("Preset1":{"Type":1,"Height":1.0,"Distance":1.0,"Angle":1.0,"Fov":1.0},)"
        R"("Preset2":{"Type":2,"Height":2.0,"Distance":2.0,"Angle":3.0,"Fov":2.0}}})");
    EXPECT_EQ(ToJson(GiftProgress{}), R"({"Percent":0,"ReceivedGifts":[]})");
    EXPECT_EQ(ToJson(TrialsProgress{}),
        R"({"PassedStages":[],"EarnedBonuses":[],"ClaimedRewards":[],"ClaimedBonuses":[],)"
        R"("LastResult":{"TrialId":"","StageId":"","Passed":false,"BonusEarned":false},"WindowOpened":false})");
}

TEST(StringExtensionsTest, PlayerRecordRoundTripKeepsValuesAndOrders)
{
    const PlayerProgress original = Veteran();
    const std::string text = ToJson(original);
    std::vector<std::string> problems;
    const std::optional<PlayerProgress> read = ToDeserialized<PlayerProgress>(text, &problems);

    ASSERT_TRUE(read);
    EXPECT_TRUE(problems.empty());
    // Writing the read record again compares every saved field in one step. The checks that follow
    // look at the read record directly.
    EXPECT_EQ(ToJson(*read), text);
    EXPECT_EQ(read->OwnedItems.Rims, (std::vector<WheelRimId>{WheelRimId::Shop12, WheelRimId::Shop1}));
    EXPECT_EQ(read->PlayerCars[0].RimId, WheelRimId::None);
    EXPECT_EQ(read->PlayerCars[0].SpoilerId, SpoilerId::None);
    EXPECT_EQ(read->PlayerCars[1].ModelId, CarModelId::StallionOld);
    EXPECT_EQ(read->Location.Level(), 2);
    EXPECT_EQ(read->Money.Coins, -15);
    // None is not zero for either enum: rims use 200 and spoilers -1.
    EXPECT_NE(text.find(R"("RimId":200,"SpoilerId":-1)"), std::string::npos);
    // Neither a private selection field nor an event may leak into the text. A leading underscore
    // alone does not exclude a field, since _activeCameraPresetType is saved.
    EXPECT_EQ(text.find("_selected"), std::string::npos);
    EXPECT_EQ(text.find("CarAdded"), std::string::npos);
}

TEST(StringExtensionsTest, OtherRecordsRoundTrip)
{
    GiftProgress gift;
    gift.Percent = 70;
    gift.ReceivedGifts = {CarModelId::Sylph13, CarModelId::StallionOld, CarModelId::MotoCyber};
    EXPECT_EQ(ToDeserialized<GiftProgress>(ToJson(gift))->ReceivedGifts, gift.ReceivedGifts);

    AdProgress ads;
    ads.RacesSinceAd = 3;
    ads.ScheduleStarted = true;
    // The quotes must be escaped in JSON, and the last two bytes form one two-byte UTF-8 character
    // that must come back unchanged.
    ads.StrategyId = "strategy \"b\" \xC3\xA9";
    // The text is a temporary that is gone after this statement, so the record must hold its own
    // copy of StrategyId for the check below.
    const auto readAds = ToDeserialized<AdProgress>(ToJson(ads));
    EXPECT_EQ(readAds->RacesSinceAd, 3);
    EXPECT_TRUE(readAds->ScheduleStarted);
    EXPECT_EQ(readAds->StrategyId, ads.StrategyId);

    PlayerGameSettings settings = PlayerGameSettings::CreateDefaultSettings();
    settings._activeCameraPresetType = CameraPresetType::Preset1;
    // 17.3, 0.1 and one third have no exact binary form, so they read back to the same float only
    // if enough digits are written; one third needs 0.33333334, as 0.3333333 gives a different
    // float.
    settings.CameraPresets.Preset1 = {CameraPresetType::Preset1, 17.3f, 0.1f, 1.0f / 3.0f, 61.25f};
    EXPECT_EQ(*ToDeserialized<PlayerGameSettings>(ToJson(settings)), settings);

    TrialsProgress trials;
    // Deliberately unsorted, so sorting on either side would change the list.
    trials.PassedStages = {"t2.s1", "t1.s3", "t1.s1"};
    trials.ClaimedBonuses = {"t1"};
    trials.LastResult = {"t2", "s1", true, false};
    trials.WindowOpened = true;
    EXPECT_EQ(*ToDeserialized<TrialsProgress>(ToJson(trials)), trials);
}

TEST(StringExtensionsTest, MissingKeysKeepTheConstructorsValues)
{
    const auto progress = ToDeserialized<PlayerProgress>(R"({"Scores":12,"Money":{}})");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Scores, 12);
    EXPECT_EQ(progress->LevelId, 1);
    EXPECT_EQ(progress->Money.Coins, 0);
    // Reading does not supply a starter car or location; a caller that needs them has to add them,
    // as NewPlayer does.
    EXPECT_TRUE(progress->PlayerCars.empty());
    EXPECT_EQ(progress->Location.Current, LocationType::Undefined);
    EXPECT_TRUE(progress->Location.All.empty());

    const auto car = ToDeserialized<PlayerProgress>(R"({"PlayerCars":[{"ModelId":3}]})");
    ASSERT_EQ(car->PlayerCars.size(), 1u);
    EXPECT_EQ(car->PlayerCars[0].ModelId, CarModelId::Brawler);
    EXPECT_EQ(car->PlayerCars[0].ColorId, CarColorId::Non);
    EXPECT_EQ(car->PlayerCars[0].RimId, WheelRimId::Default);

    const auto settings = ToDeserialized<PlayerGameSettings>(R"({"_activeCameraPresetType":2})");
    EXPECT_EQ(settings->_activeCameraPresetType, CameraPresetType::Preset2);
}

// One bad-value case. The name becomes part of the test's name, so it must be unique and use only
// letters, digits or underscores. The text must hold exactly one bad value plus "BestScores":5,
// and problemFragment must occur in the single reported line.
struct WrongKind {
    const char* name;
    const char* text;
    const char* problemFragment;
};

class WrongKindTest : public ::testing::TestWithParam<WrongKind> { };

// Each bad value is reported by its path and the rest of the record is
// still read.
TEST_P(WrongKindTest, KeepsTheDefaultReportsTheFieldAndReadsTheRest)
{
    std::vector<std::string> problems;
    const auto progress = ToDeserialized<PlayerProgress>(GetParam().text, &problems);
    ASSERT_TRUE(progress);
    // BestScores stands after the bad value in each text, so 5 shows that reading went on past it.
    EXPECT_EQ(progress->BestScores, 5);
    // Exactly one line: a Money that is an array is reported once, with no further complaint about
    // the Coins inside it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().problemFragment), std::string::npos) << problems[0];
}

// 3000000000 exceeds the int maximum of 2147483647. An explicit null counts as a wrong kind,
// unlike a missing key, which goes unreported. Indexes in the paths are zero-based positions in
// the saved array.
INSTANTIATE_TEST_SUITE_P(Values, WrongKindTest,
    ::testing::Values(
        WrongKind{"LevelIdString", R"({"LevelId":"7","BestScores":5})", "progress.LevelId: expected an integer"},
        WrongKind{"LevelIdFraction", R"({"LevelId":1.5,"BestScores":5})", "progress.LevelId"},
        WrongKind{"LevelIdBeyondInt", R"({"LevelId":3000000000,"BestScores":5})", "progress.LevelId"},
        WrongKind{"CoinsBoolean", R"({"Money":{"Coins":true},"BestScores":5})", "progress.Money.Coins"},
        WrongKind{"MoneyArray", R"({"Money":[],"BestScores":5})", "progress.Money: expected an object"},
        WrongKind{"CarsObject", R"({"PlayerCars":{},"BestScores":5})", "progress.PlayerCars: expected an array"},
        WrongKind{"CarElementNumber", R"({"PlayerCars":[{"ModelId":1},7],"BestScores":5})", "progress.PlayerCars[1]"},
        WrongKind{
            "CarModelString", R"({"PlayerCars":[{"ModelId":"Van"}],"BestScores":5})", "progress.PlayerCars[0].ModelId"},
        WrongKind{
            "RimElementString", R"({"OwnedItems":{"Rims":[1,"x",2]},"BestScores":5})", "progress.OwnedItems.Rims[1]"},
        WrongKind{"LevelNull", R"({"Location":{"All":[{"Type":1,"Level":null}]},"BestScores":5})",
            "progress.Location.All[0].Level"}),
    [](const ::testing::TestParamInfo<WrongKind>& info) { return std::string(info.param.name); });

TEST(StringExtensionsTest, ListElementsThatCannotBeReadAreLeftOut)
{
    std::vector<std::string> problems;
    const auto progress = ToDeserialized<PlayerProgress>(
        R"({"OwnedItems":{"Rims":[1,"x",2]},"PlayerCars":[5,{"ModelId":8}]})", &problems);
    // The gap closes and the order stays: 1 and 2 become neighbours. Likewise the car at position
    // 1 in the text ends up at index 0.
    EXPECT_EQ(progress->OwnedItems.Rims, (std::vector<WheelRimId>{WheelRimId::Touring4, WheelRimId::Touring30}));
    ASSERT_EQ(progress->PlayerCars.size(), 1u);
    EXPECT_EQ(progress->PlayerCars[0].ModelId, CarModelId::Touring4);
}

TEST(StringExtensionsTest, CameraPresetTypesOutsideThePresetsAreClamped)
{
    std::vector<std::string> problems;
    const auto high = ToDeserialized<PlayerGameSettings>(
        R"({"_activeCameraPresetType":7,"CameraPresets":{"Preset1":{"Type":-3}}})", &problems);
    // Clamping picks the nearest preset instead of the default: 7 becomes 2 and -3 becomes 0. Both
    // are still reported.
    EXPECT_EQ(high->_activeCameraPresetType, CameraPresetType::Preset2);
    EXPECT_EQ(high->CameraPresets.Preset1.Type, CameraPresetType::Default);
    EXPECT_EQ(problems.size(), 2u);
    // The active type selects a preset, so after clamping it must name one that exists.
    EXPECT_NO_THROW(high->CurrentCameraPreset());
}

// A float past the float range, or a whole number past int (written as a
// float), is refused rather than converted.
TEST(StringExtensionsTest, NumbersPastTheirRangeKeepTheDefaultAndSayWhy)
{
    std::vector<std::string> problems;
    // Both numbers fit a double but not a float, whose limit is about 3.4e38; converting them
    // anyway would be undefined behaviour in C++.
    const auto settings = ToDeserialized<PlayerGameSettings>(
        R"({"CameraPresets":{"Default":{"Height":1e39,"Fov":-1e300}}})", &problems);
    EXPECT_EQ(settings->CameraPresets.Default.Height, PlayerGameSettings{}.CameraPresets.Default.Height);
    EXPECT_EQ(settings->CameraPresets.Default.Fov, PlayerGameSettings{}.CameraPresets.Default.Fov);
    EXPECT_EQ(problems,
        (std::vector<std::string>{"settings.CameraPresets.Default.Height: 1e+39 is out of range; kept the default",
            "settings.CameraPresets.Default.Fov: -1e+300 is out of range; kept the default"}));

    // The reader appends to the list, so the earlier lines must go before the count below.
    problems.clear();
    // A whole number written as a float is accepted, so 22.0 reads as 22, while 1.5 is refused in
    // the cases above. 5e9 is whole too but does not fit an int.
    const auto progress = ToDeserialized<PlayerProgress>(R"({"Scores":5e9,"LevelId":22.0})", &problems);
    EXPECT_EQ(progress->Scores, PlayerProgress{}.Scores);
    EXPECT_EQ(progress->LevelId, 22);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "progress.Scores: 5000000000.0 is out of range; kept the default");
}

TEST(StringExtensionsTest, TextsThatAreNotJsonObjectsGiveNothing)
{
    // Valid JSON with another root, such as 42 or null, is refused just like broken text. So is a
    // complete object followed by a stray brace.
    for (const char* text : {"", "{", "not json", "[]", "42", "null", "\"progress\"", "{\"LevelId\":1}}"}) {
        EXPECT_FALSE(ToDeserialized<PlayerProgress>(text)) << text;
        EXPECT_FALSE(ToDeserialized<AdProgress>(text)) << text;
    }
}

TEST(StringExtensionsTest, UnknownEnumValuesSurviveARoundTrip)
{
    // Model ids are kept as plain integers without a range check, in contrast to camera preset
    // types, so 77 is written back as 77.
    const auto progress = ToDeserialized<PlayerProgress>(R"({"CurrentModelId":77,"PlayerCars":[{"ModelId":77}]})");
    EXPECT_EQ(static_cast<int>(progress->CurrentModelId), 77);
    EXPECT_NE(ToJson(*progress).find(R"("CurrentModelId":77)"), std::string::npos);
}

TEST(StringExtensionsTest, InvalidUtf8InAStringDoesNotStopTheSave)
{
    AdProgress ads;
    // The byte 0xFF cannot occur in valid UTF-8. The literal is split because a hex escape takes
    // in all following hex digits, and "b" is one of them.
    ads.StrategyId = "a\xFF"
                     "b";
    std::string text;
    EXPECT_NO_THROW(text = ToJson(ads));
    // Only readability is required here; what the bad byte turns into is left open.
    EXPECT_TRUE(ToDeserialized<AdProgress>(text));
}

} // namespace
} // namespace CodeBase::Extensions
