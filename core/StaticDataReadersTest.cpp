/*
 * Checks how JSON text becomes static data records: what is filled in, what falls back to a
 * default and what is reported. The tests call StaticDataReaders::Read on inline text, so no asset
 * database or file is involved. The malformed inputs form one parameterised test, in which each
 * case reads a text with a single mistake and names the exact problem line expected. The remaining
 * tests cover refused texts, whole records, default lists, null entries, an older field name and
 * the rules for trial stages.
 */
#include "core/StaticDataReaders.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "core/AdStrategyCatalog.h"
#include "core/CarColorsData.h"
#include "core/CarModelData.h"
#include "core/GiftsConfiguration.h"
#include "core/LocalizationSettings.h"
#include "core/MonetizationSettings.h"
#include "core/OnlineConfig.h"
#include "core/ShopStaticData.h"
#include "core/TrialsCatalog.h"
#include "engine/assets/AssetError.h"

namespace CodeBase::StaticData {
namespace {

using namespace CodeBase::Data;
using Problems = StaticDataReaders::Problems;

// Reads into a default-constructed record, so a field the text leaves out shows its default.
// Problems are appended to the caller's list, which lets a test gather those of several reads. The
// fixed path is why the expected lines begin with "StaticData/Test".
template <typename TRecord> TRecord ReadText(std::string_view text, Problems& problems)
{
    TRecord record;
    StaticDataReaders::Read("StaticData/Test", text, record, problems);
    return record;
}

// A malformed value is reported with the record's path and the field, and the
// field keeps its default.
struct MalformedCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    // Does the read and checks the resulting value itself. Hiding the record type in here lets
    // cases for different records share one test body.
    std::function<void(Problems&)> read;
    std::string problem;
};

class MalformedValueCases : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedValueCases, AreReportedWithRecordAndField)
{
    Problems problems;
    GetParam().read(problems);
    // Stops the test here unless there is exactly one line, since front() on an empty list is
    // undefined. It also shows that the rest of the text was accepted without complaint.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems.front(), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(StaticDataReadersTest, MalformedValueCases,
    ::testing::Values(MalformedCase{"StringForANumber",
                          [](Problems& p) {
                              // The 4 is the default player count, not a reading of the word
                              // "four".
                              EXPECT_EQ(ReadText<OnlineConfig>(R"({"PlayersPerRace": "four"})", p).PlayersPerRace, 4);
                          },
                          "StaticData/Test.PlayersPerRace: expected a whole number, found string"},
        MalformedCase{"FractionForAWholeNumber",
            [](Problems& p) {
                // The message says "found number" because JSON has one number type; 2.5 is neither
                // rounded nor cut to 2, and the default 30 stays.
                EXPECT_EQ(ReadText<GiftsConfiguration>(R"({"ExtraPercent": 2.5})", p).ExtraPercent, 30);
            },
            "StaticData/Test.ExtraPercent: expected a whole number, found number"},
        MalformedCase{"NumberOutOfIntRange",
            [](Problems& p) {
                // A whole number, but above the int limit of 2147483647.
                EXPECT_EQ(ReadText<GiftsConfiguration>(R"({"PercentPerLevel": 9999999999})", p).PercentPerLevel, 10);
            },
            "StaticData/Test.PercentPerLevel: 9999999999 is out of range"},
        MalformedCase{"HugeNumberDoesNotWrapAround",
            [](Problems& p) {
                // The number is 2^64 - 1, which would turn into -1 if cut down to 32 bits. The
                // CarModel field is there because a car model without a valid id throws instead of
                // reporting.
                const auto model
                    = ReadText<CarModelData>(R"({"CarModel": "Van", "DefaultRims": 18446744073709551615})", p);
                EXPECT_EQ(model.DefaultRims, WheelRimId::Default);
            },
            "StaticData/Test.DefaultRims: 18446744073709551615 is not a known value"},
        MalformedCase{"UnknownEnumName",
            [](Problems& p) {
                // The index in the problem counts from zero, so Rims[1] is the second rim. That
                // rim stays in the list with the default category; only the field is lost.
                const auto shop = ReadText<ShopStaticData>(
                    R"({"Rims": [{"Id": "Shop1"}, {"Id": "Shop2", "Category": "Shiny"}]})", p);
                EXPECT_EQ(shop.Rims.at(1).Category, ModelCategoryId::Uncommon);
            },
            "StaticData/Test.Rims[1].Category: 'Shiny' is not a known name"},
        MalformedCase{"UnknownEnumNumber",
            [](Problems& p) {
                // In a list of plain enum values the bad element is dropped and the others close
                // up: three entries become two. The reported index 1 is the position in the text,
                // not in the result.
                const auto gifts = ReadText<GiftsConfiguration>(R"({"Gifts": ["Van", 77, "Zenith"]})", p);
                EXPECT_EQ(gifts.Gifts, (std::vector{CarModelId::Van, CarModelId::Zenith}));
            },
            "StaticData/Test.Gifts[1]: 77 is not a known value"},
        MalformedCase{"BadColour",
            [](Problems& p) {
                // Five digits fit neither the six-digit nor the eight-digit form.
                const auto model = ReadText<CarModelData>(R"({"CarModel": "Van", "DefaultColor": "#12345"})", p);
                EXPECT_EQ(model.DefaultColor, Engine::Color::White());
            },
            "StaticData/Test.DefaultColor: '#12345' is not a colour (#RRGGBB or #RRGGBBAA)"},
        MalformedCase{"ColourChannelBeyondTheFloatRange",
            [](Problems& p) {
                // 1e300 is finite as a double but far beyond the largest float, about 3.4e38. One
                // bad channel rejects the whole colour, so the valid zeros are not kept either.
                const auto model = ReadText<CarModelData>(R"({"CarModel": "Van", "DefaultColor": [1e300, 0, 0]})", p);
                EXPECT_EQ(model.DefaultColor, Engine::Color::White());
            },
            "StaticData/Test.DefaultColor: a colour channel is not a finite number"},
        MalformedCase{"ListElementThatIsNotARecord",
            [](Problems& p) {
                // An element that is no object leaves no default record behind, hence one spoiler
                // and not two.
                EXPECT_EQ(ReadText<ShopStaticData>(R"({"Spoilers": [{"Id": "Stock"}, 3]})", p).Spoilers.size(), 1u);
            },
            "StaticData/Test.Spoilers[1]: expected an object, found number"},
        MalformedCase{"MisspeltField", [](Problems& p) { ReadText<OnlineConfig>(R"({"FillWithBot": true})", p); },
            "StaticData/Test.FillWithBot: unknown field"},
        MalformedCase{"UnknownObtainMethod",
            [](Problems& p) {
                // With an unknown kind the variant stays at std::monostate, its empty state.
                const auto model = ReadText<CarModelData>(R"({"CarModel": "Van", "Obtain": {"Kind": "Stolen"}})", p);
                EXPECT_TRUE(std::holds_alternative<std::monostate>(model.Obtain));
            },
            "StaticData/Test.Obtain.Kind: 'Stolen' is not an obtain method (CoinsPrice, GiftUnlock, ChallengeUnlock, "
            "OwnedFromStart)"},
        MalformedCase{"PriceBelowOne",
            [](Problems& p) { EXPECT_EQ(ReadText<CarModelData>(R"({"CarModel": "Van", "Price": -5})", p).Price, 1); },
            "StaticData/Test.Price: -5 is below 1; 1 is used"},
        MalformedCase{"LanguageChoiceOutsideTheLanguages",
            [](Problems& p) {
                // The text lists no languages of its own, so the choice is held against the
                // default ones.
                const auto settings
                    = ReadText<Services::Localization::LocalizationSettings>(R"({"DefaultLanguage": "xx"})", p);
                EXPECT_EQ(settings.DefaultLanguage.Code, "en");
            },
            "StaticData/Test.DefaultLanguage: 'xx' is not the code of one of the Languages"},
        MalformedCase{"RepeatedLanguageCode",
            [](Problems& p) {
                const auto settings = ReadText<Services::Localization::LocalizationSettings>(
                    R"({"Languages": [{"Name": "English", "Code": "en"}, {"Name": "Again", "Code": "en"}]})", p);
                EXPECT_EQ(settings.Languages.All.size(), 1u);
            },
            "StaticData/Test.Languages[1].Code: 'en' is listed twice; the first one is kept"},
        MalformedCase{"UnknownDeviceLanguage",
            [](Problems& p) {
                ReadText<Services::Localization::LocalizationSettings>(
                    R"({"Languages": [{"Name": "Elvish", "Code": "el", "SystemLanguage": "Quenya"}]})", p);
            },
            "StaticData/Test.Languages[0].SystemLanguage: 'Quenya' is not a device language"},
        MalformedCase{"StageDriversOutOfRange",
            [](Problems& p) {
                // An out-of-range count is moved to the nearest limit, 12 to 10, not reset to a
                // default. The problem path spells out both list positions.
                const auto catalog = ReadText<Trials::TrialsCatalog>(
                    R"({"_trials": [{"_id": "t", "_stages": [{"_id": "s", "_driversNumber": 12}]}]})", p);
                EXPECT_EQ(catalog.Trials().at(0).Stages().at(0).DriversNumber(), 10);
            },
            "StaticData/Test._trials[0]._stages[0]._driversNumber: 12 is outside 1 to 10"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(StaticDataReadersTest, TextThatIsNotAJsonObjectIsRefusedWithItsPath)
{
    Problems problems;
    OnlineConfig config;
    // An array is valid JSON but has no fields to fill, so it throws where a bad field would only
    // add a problem.
    EXPECT_THROW(
        StaticDataReaders::Read("StaticData/Online/OnlineConfig", "[1, 2]", config, problems), Engine::AssetError);
    try {
        StaticDataReaders::Read("StaticData/Online/OnlineConfig", "{ nope", config, problems);
    } catch (const Engine::AssetError& error) {
        EXPECT_STREQ(error.what(), "StaticData/Online/OnlineConfig: the text is not valid JSON");
    }
}

TEST(StaticDataReadersTest, ACarModelRecordReadsEveryKindOfField)
{
    Problems problems;
    // Mixes the accepted forms: enums by name and by number, a colour as a list, nested objects,
    // and lists of both names and records.
    const auto model = ReadText<CarModelData>(R"({
        "CarModel": "Zenith", "Name": "Aphelion", "Gift": true, "EngineType": 17,
        "DefaultColor": [0.5, 0.25, 1], "DefaultColorId": "Teal", "Price": 40000, "Category": "Legendary",
        "Obtain": {"Kind": "CoinsPrice", "Value": 40000}, "DefaultRims": "Zenith",
        "Spoilers": {"DefaultSpoiler": "StockZenith", "AvailableSpoilers": ["StockZenith", "Shop3"]},
        "BodyKits": [{"Id": 0}, {"Id": 2, "UnlockValue": 90000}]
    })",
        problems);

    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(model.Name, "Aphelion");
    // The text gives the number 17 here, while the other enums go by name.
    EXPECT_EQ(model.EngineType, EngineSoundType::V10German);
    // Only three channels are written; the missing alpha becomes 1.
    EXPECT_EQ(model.DefaultColor, Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(model.DefaultColorId, CarColorId::Teal);
    EXPECT_EQ(std::get<CoinsPrice>(model.Obtain).Value, 40000);
    EXPECT_EQ(model.Spoilers.AvailableSpoilers, (std::vector{SpoilerId::StockZenith, SpoilerId::Shop3}));
    ASSERT_EQ(model.BodyKits.size(), 2u);
    EXPECT_EQ(model.BodyKits[0].UnlockMethod, UnlockMethod::Non); // kit 0 is the free stock body
    // Neither kit states an unlock method in the text, yet kit 0 ends up with Non and kit 2 with
    // Scores.
    EXPECT_EQ(model.BodyKits[1].UnlockMethod, UnlockMethod::Scores);
    EXPECT_EQ(model.BodyKits[1].UnlockValue, 90000);
    // Without an authored category colour the data editor's rule gives it.
    const Engine::Color legendary = model.CategoryColor();
    // For Legendary this is 251, 147, 24 out of 255, so red is about 0.984. The tolerance leaves
    // room for float rounding.
    EXPECT_NEAR(legendary.r, 251.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(legendary.g, 147.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(legendary.b, 24.0f / 255.0f, 1e-6f);
}

TEST(StaticDataReadersTest, AuthoredListsReplaceTheDefaultsAndAbsentOnesKeepThem)
{
    Problems problems;
    const auto kept = ReadText<OnlineConfig>(R"({"Enabled": true})", problems);
    // Compared with a fresh OnlineConfig, so the check still holds when the default pools are
    // changed.
    EXPECT_EQ(kept.QuickMatchPools, OnlineConfig().QuickMatchPools);
    const auto replaced
        = ReadText<OnlineConfig>(R"({"QuickMatchPools": [{"Location": "Port", "Weight": 2}]})", problems);
    // One pool, not the defaults plus one: a list in the text replaces the default list as a
    // whole.
    ASSERT_EQ(replaced.QuickMatchPools.size(), 1u);
    EXPECT_EQ(replaced.QuickMatchPools[0].Location, LocationType::Port);
    EXPECT_EQ(replaced.QuickMatchPools[0].FirstTrack, 26); // a pool's own defaults
    // Both reads share this list, so the check covers the two of them.
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(StaticDataReadersTest, AdStrategiesMayHaveMissingEntriesAndAnAbsentAnalyticsRecord)
{
    Problems problems;
    const auto catalog = ReadText<AdStrategyCatalog>(
        R"({"Default": {"Id": "default"}, "Strategies": [{"Id": "a"}, null, {"Id": "b"}], "EditorOverride": null})",
        problems);
    // The null keeps its place as an entry, so code that walks Strategies has to expect one
    // without a strategy.
    EXPECT_EQ(catalog.Strategies.size(), 3u);
    EXPECT_EQ(catalog.StrategyFor("b")->Id, "b");
    // The lookup is case-sensitive, and an unknown id gives null.
    EXPECT_EQ(catalog.StrategyFor("B"), nullptr);
    // The null entry adds no group, the default strategy's id is not listed, and "legacy" is
    // present although the text never mentions it.
    EXPECT_EQ(catalog.Groups(), (std::vector<std::string>{"a", "b", "legacy"}));
    // An explicit null leaves the optional empty, as an absent field does for Analytics below, and
    // neither counts as a problem.
    EXPECT_FALSE(catalog.EditorOverride.has_value());

    const auto settings = ReadText<MonetizationSettings>(R"({"MediationSettings": {"AppKey": "local-dev"}})", problems);
    EXPECT_FALSE(settings.Analytics.has_value());
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(StaticDataReadersTest, TheTrialsUnlockLevelIsAlsoReadUnderItsOlderName)
{
    Problems problems;
    // The value 7 under the older name comes out through UnlockLevel(), and the empty list checked
    // below shows that the name is not reported as unknown.
    EXPECT_EQ(ReadText<Trials::TrialsCatalog>(R"({"_unlockAfterRaces": 7})", problems).UnlockLevel(), 7);
    // An empty object is a valid record: everything keeps its default, here level 11.
    EXPECT_EQ(ReadText<Trials::TrialsCatalog>("{}", problems).UnlockLevel(), 11);
    EXPECT_TRUE(problems.empty());
}

TEST(StaticDataReadersTest, TrialStagesCarryTheirGoalsCarsAndStylesAndAStageIdIsUsedOnce)
{
    Problems problems;
    // Holds two deliberate mistakes, a goal without a kind in stage "b" and a second stage called
    // "a" in another trial; both are checked at the end.
    const auto catalog = ReadText<Trials::TrialsCatalog>(R"({"_trials": [
        {"_id": "t1", "_raceCar": "Brawler", "_rewardCar": 38, "_raceCarSetup": {"_bodyId": 2, "_spoiler": "None"},
         "_stages": [
            {"_id": "a", "_parts": ["P/Start", "", "P/Finish"], "_goal": {"kind": "TrickGates", "_throughFinish": true},
             "_bonusGoal": {"kind": "Trick", "_trick": "Reverse", "_times": 2}, "_bonusCar": "Zenith",
             "_taskHud": "PanelOnComplete", "_start": 1, "_roadWidth": {"_enabled": true, "_width": 24}},
            {"_id": "b", "_goal": {"_required": 2}}]},
        {"_id": "t2", "_stages": [{"_id": "a", "_title": "copy"}, {"_id": "c"}]}]})",
        problems);
    ASSERT_EQ(catalog.Trials().size(), 2u);
    const Trials::Trial& first = catalog.Trials()[0];
    EXPECT_EQ(first.RaceCar(), Data::CarModelId::Brawler);
    // The reward car was written as the number 38.
    EXPECT_EQ(first.RewardCar(), Data::CarModelId::ShogunTrack);
    EXPECT_EQ(first.CreateRaceCarData().BodyId, 2);
    const Trials::TrialStage& a = first.Stages()[0];
    // The empty path between start and finish is dropped, so three parts become two.
    EXPECT_EQ(a.Parts(), (std::vector<std::string>{"P/Start", "P/Finish"}));
    ASSERT_NE(a.Goal(), nullptr);
    EXPECT_EQ(a.Goal()->_kind, Trials::TrialGoalKind::TrickGates);
    EXPECT_TRUE(a.Goal()->_throughFinish);
    EXPECT_EQ(a.Goal()->_task, "Do a 360 spin through Gate {0}") << "the kind's default text";
    ASSERT_NE(a.BonusGoal(), nullptr);
    EXPECT_EQ(a.BonusGoal()->_trick, Trials::TrialTrick::Reverse);
    EXPECT_EQ(a.BonusGoal()->_times, 2);
    EXPECT_EQ(a.BonusCar(), Data::CarModelId::Zenith);
    EXPECT_EQ(a.TaskHud(), Trials::TrialTaskHudStyle::PanelOnComplete);
    // Written as the number 1 in the text.
    EXPECT_EQ(a.Start(), Trials::TrialStartStyle::Staggered);
    EXPECT_TRUE(a.IsRoadWidthApplied());
    EXPECT_FLOAT_EQ(a.RoadWidth(), 24.0f);
    // Giving only _required is not enough. The stage itself stays, with a null goal that its users
    // must check for.
    EXPECT_EQ(first.Stages()[1].Goal(), nullptr) << "a goal without its kind is left out";

    // The second "a" would share the first one's saved progress: refused.
    ASSERT_EQ(catalog.Trials()[1].Stages().size(), 1u);
    // Stage ids have to be unique across the whole catalogue, not just within a trial. Refusing
    // the copy moves "c" from the second place to index 0.
    EXPECT_EQ(catalog.Trials()[1].Stages()[0].Id(), "c");
    // Looks for a fragment in any problem line, so these checks depend neither on the order of the
    // lines nor on their path prefix.
    const auto named = [&problems](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
            [&text](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(named("'a' is already the id of another stage")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(named("a goal needs its kind"));
}

} // namespace
} // namespace CodeBase::StaticData
