/*
 * Covers the track record from JSON text to the plan that a location is served. Some tests call
 * Parse on short inline records and read both the resulting fields and the captured log, since a
 * bad value shows up only as a default plus a message. Others go through the asset database and
 * the static data service, with the track loader registered before Load. The last two read the
 * shipped data folder, so they can fail after a change to the data alone.
 */
#include "track/TrackStaticData.h"

#include <gtest/gtest.h>

#include "core/AssetProvider.h"
#include "core/StaticDataService.h"
#include "core/testing/TempDataFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "track/SeaPortTrackLocation.h"
#include "track/SkyCityTrackLocation.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Data::LocationType;

TEST(TrackStaticDataTest, ReadsTheTemplatesAndTheTestTracks)
{
    // The capture has to exist before Parse runs, or the messages checked below would be missed.
    Engine::LogCapture log;
    const auto data = TrackStaticData::Parse("StaticData/World/TrackStaticData", R"({
        "Prefabs": { "Coin": "Track/Coin", "Checkpoint": "Track/Checkpoint" },
        "TestTrack": { "IsActive": true, "StartPart": "Track/Parts/Start", "FinishPart": "Track/Parts/Finish",
                       "RaceParts": ["Track/Parts/Straight", "Track/Parts/Hill"], "RoadWidth": 24,
                       "DriversNumber": "four", "CheckpointsRequired": true }
    })");
    EXPECT_EQ(data->Prefabs.Coin, "Track/Coin");
    EXPECT_EQ(data->Prefabs.Checkpoint, "Track/Checkpoint");
    const TestTrackLocation& track = *data->TestTrack;
    EXPECT_TRUE(track.IsActive);
    EXPECT_FLOAT_EQ(track.RoadWidth, 24.0f);
    // The record gives the text "four" where a whole number is expected, and the fields around it
    // are still read.
    EXPECT_EQ(track.DriversNumber, 1) << "an unusable value keeps the default";
    EXPECT_TRUE(log.Contains("TestTrack.DriversNumber: unusable value"));
    EXPECT_FALSE(data->VideoSetupTrack->IsActive);

    TestTrackLocation& plan = *data->TestTrack;
    // A fixed track answers with the same parts for whatever race is asked: the start, the two
    // race parts in authored order, then the finish. Race 40 stands for a number far beyond the
    // list's length.
    EXPECT_EQ(plan.ConfigurationFor(40),
        (std::vector<std::string>{
            "Track/Parts/Start", "Track/Parts/Straight", "Track/Parts/Hill", "Track/Parts/Finish"}));
    EXPECT_TRUE(plan.IsRoadWidthAppliedFor(3));
    EXPECT_TRUE(plan.IsRequiredCheckpointsFor(3));
    EXPECT_FALSE(plan.IsBonus(5));
    EXPECT_EQ(plan.EnvironmentLevelFor(17), 17);

    // The text is valid JSON, but its root is an array, so Parse returns before reading any
    // section.
    EXPECT_FALSE(TrackStaticData::Parse("P", "[1]")->TestTrack->IsActive) << "not an object: an empty record";
}

// Both numbers fit a double but not a float, whose largest magnitude is about 3.4e38. Converting
// them unchecked would not give a usable width or multiplier.
TEST(TrackStaticDataTest, NumbersBeyondTheFloatRangeKeepTheDefault)
{
    Engine::LogCapture log;
    const auto data
        = TrackStaticData::Parse("P", R"({"TestTrack": {"RoadWidth": 1e300, "PerformanceMultiplier": -1e39}})");
    // Comparing with a fresh TestTrackLocation keeps the test valid if the defaults change.
    EXPECT_FLOAT_EQ(data->TestTrack->RoadWidth, TestTrackLocation().RoadWidth);
    EXPECT_FLOAT_EQ(data->TestTrack->PerformanceMultiplierValue, TestTrackLocation().PerformanceMultiplierValue);
    EXPECT_TRUE(log.Contains("TestTrack.RoadWidth: unusable value"));
    EXPECT_TRUE(log.Contains("TestTrack.PerformanceMultiplier: unusable value"));
}

TEST(TrackStaticDataTest, OverridesServeEveryLocationAndTheVideoTrackWins)
{
    // Built without Parse, so both plans start as null and the test can leave Port out.
    TrackStaticData data;
    auto skyCity = std::make_shared<Testing::ScriptedLocation>();
    auto port = std::make_shared<Testing::ScriptedLocation>();
    data.SkyCity = skyCity;
    // Each row gives the two active flags, whether Port has a plan, and the object expected for
    // each location. The third row has no port plan but still expects an entry for Port, because
    // an active override fills both keys.
    const struct {
        bool test;
        bool video;
        bool withPort;
        ITrackLocation* skyCity;
        ITrackLocation* port; // null: not in the map
    } cases[] = {
        {false, false, true, skyCity.get(), port.get()},
        {false, false, false, skyCity.get(), nullptr},
        {true, false, false, data.TestTrack.get(), data.TestTrack.get()},
        {true, true, true, data.VideoSetupTrack.get(), data.VideoSetupTrack.get()},
        {false, true, true, data.VideoSetupTrack.get(), data.VideoSetupTrack.get()},
    };
    // One record is reused for all rows, so each pass has to set both flags and the port again.
    // This also shows that GetLocations reads them on every call.
    for (const auto& c : cases) {
        data.TestTrack->IsActive = c.test;
        data.VideoSetupTrack->IsActive = c.video;
        data.Port = c.withPort ? port : nullptr;
        const auto locations = data.GetLocations();
        EXPECT_EQ(locations.at(LocationType::SkyCity).get(), c.skyCity);
        // The key is tested first because at() throws on a missing one, and a missing Port is a
        // valid result here. SkyCity is expected in every row, so its lookup above needs no such
        // test.
        EXPECT_EQ(locations.contains(LocationType::Port) ? locations.at(LocationType::Port).get() : nullptr, c.port);
        EXPECT_FALSE(locations.contains(LocationType::Undefined));
    }
}

TEST(TrackStaticDataTest, TheStaticDataServiceReadsTheRecordThroughTheTrackReader)
{
    CodeBase::Testing::TempDataFolder folder;
    folder.Write("StaticData/World/TrackStaticData.json", R"({
        "Prefabs": { "Coin": "Track/Coin" },
        "TestTrack": { "IsActive": true, "StartPart": "Track/Parts/Start", "FinishPart": "Track/Parts/Finish" }
    })");
    Engine::AssetDatabase database(folder.Root());
    // This must come before Load, so that the service receives the track version of the record
    // with its plans and overrides.
    TrackStaticData::RegisterLoader(database);
    Infrastructure::AssetManagement::AssetProvider assets(database);
    Services::StaticData::StaticDataService staticData(assets);
    Engine::Log::SetStderrEnabled(false); // every other record is missing here
    staticData.Load();
    Engine::Log::SetStderrEnabled(true);

    EXPECT_EQ(staticData.TrackPrefabs().Coin, "Track/Coin");
    // The file has no port plan, so this start part can only come from the active test track.
    EXPECT_EQ(staticData.ForTrack(LocationType::Port).ConfigurationFor(1).front(), "Track/Parts/Start");
    // Falling through without an exception is recorded as a failure. The text is compared as well,
    // because std::out_of_range from a plain map lookup is also a logic_error and would be caught
    // here too.
    try {
        staticData.ForTrack(LocationType::Undefined);
        ADD_FAILURE() << "Undefined has no plan";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Track Locations Dictionary doesn't have Undefined key");
    }
}

TEST(TrackStaticDataTest, ReadsBothLocationPlans)
{
    Engine::LogCapture log;
    const auto data = TrackStaticData::Parse("P", R"({
        "SkyCity": { "Environment": "Track/Environments/SkyCity", "StartPart": "S", "FinishPart": "F",
                     "SuperEasy": ["SE0"], "BonusLong": ["BL0", "BL1"], "Hard": "H0" },
        "Port": { "Environment": "Track/Environments/Port",
                  "Generator": { "StartPart": "PS", "FinishPart": "PF", "Easy": ["E0", "E1"], "Hard": ["H0"] } }
    })");
    // The record exposes the plans only as ITrackLocation, so the casts both prove the concrete
    // types and give access to their fields. The assertions stop the test before a null pointer is
    // used.
    auto* skyCity = dynamic_cast<SkyCityTrackLocation*>(data->SkyCity.get());
    auto* port = dynamic_cast<SeaPortTrackLocation*>(data->Port.get());
    ASSERT_NE(skyCity, nullptr);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(skyCity->Environment(), "Track/Environments/SkyCity");
    EXPECT_EQ(skyCity->ConfigurationFor(1), (std::vector<std::string>{"S", "SE0", "F"}));
    // Race 10 takes two long bonus parts, index 1 before index 0, so the result follows the plan's
    // choice of indices and not the authored order.
    EXPECT_EQ(skyCity->ConfigurationFor(10), (std::vector<std::string>{"S", "BL1", "BL0", "F"}));
    EXPECT_TRUE(skyCity->HardParts.empty()) << "a text is not a list";
    EXPECT_TRUE(log.Contains("SkyCity.Hard: unusable value"));
    EXPECT_EQ(port->Environment(), "Track/Environments/Port");
    EXPECT_EQ(port->Generator.StartPart, "PS");
    EXPECT_EQ(port->Generator.EasyParts, (std::vector<std::string>{"E0", "E1"}));
    EXPECT_EQ(port->Generator.HardParts, std::vector<std::string>{"H0"});
    // Medium is not in the record at all, so its list stays as it was created.
    EXPECT_TRUE(port->Generator.MediumParts.empty());
}

// Two different gaps are tested: SkyCity is absent, which ReadPlan logs itself, while Generator is
// present as a number, so it passes the presence check and is reported as an unusable value.
TEST(TrackStaticDataTest, ARecordWithoutAPlanServesAnEmptyOneAndSaysSo)
{
    Engine::LogCapture log;
    const auto data = TrackStaticData::Parse("P", R"({ "Port": { "Generator": 3 } })");
    ASSERT_NE(data->SkyCity, nullptr);
    ASSERT_NE(data->Port, nullptr);
    EXPECT_TRUE(log.Contains("P: no SkyCity; its races have no race parts"));
    EXPECT_TRUE(log.Contains("P.Port.Generator: unusable value (expected an object"));
    // Only the start and finish entries remain, both at their defaults, because the plan has no
    // race part to put between them.
    EXPECT_EQ(data->SkyCity->ConfigurationFor(1), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(data->GetLocations().size(), 2u);
}

TEST(TrackStaticDataTest, TheStaticDataServiceServesBothPlansFromTheShippedRecord)
{
    Engine::AssetDatabase database(SKYPORT_DATA_DIR);
    TrackStaticData::RegisterLoader(database);
    Infrastructure::AssetManagement::AssetProvider assets(database);
    Services::StaticData::StaticDataService staticData(assets);
    staticData.Load();

    EXPECT_NE(dynamic_cast<SkyCityTrackLocation*>(&staticData.ForTrack(LocationType::SkyCity)), nullptr);
    EXPECT_NE(dynamic_cast<SeaPortTrackLocation*>(&staticData.ForTrack(LocationType::Port)), nullptr);
    // The plan picks parts by index, so reordering the Easy list in the shipped record can change
    // this result.
    EXPECT_EQ(staticData.ForTrack(LocationType::Port).ConfigurationFor(1),
        (std::vector<std::string>{"Track/Parts/Port/Start", "Track/Parts/Port/Easy4", "Track/Parts/Port/Finish"}));
}

// The shipped record names at least as many templates of every kind as the
// beginners tables reach, all of them part templates.
TEST(TrackStaticDataTest, TheShippedPlansNameEnoughPartTemplates)
{
    Engine::AssetDatabase database(SKYPORT_DATA_DIR);
    // The raw text is loaded and given to Parse directly, so this test needs no registered loader.
    const std::optional<std::string> text = database.LoadText("StaticData/World/TrackStaticData");
    ASSERT_TRUE(text.has_value());
    Engine::LogCapture log;
    const auto data = TrackStaticData::Parse("StaticData/World/TrackStaticData", *text);
    // An empty log means that no plan was missing and no value was rejected, which the fields
    // alone could not show.
    EXPECT_EQ(log.Text(), "");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    auto isPart = [](const std::string& path) { return path.rfind("Track/Parts/", 0) == 0; };

    // A cast to a reference throws std::bad_cast on the wrong type, so no null check is needed.
    const auto& skyCity = dynamic_cast<const SkyCityTrackLocation&>(*data->SkyCity);
    EXPECT_TRUE(isPart(skyCity.StartPart) && isPart(skyCity.FinishPart));
    for (const PartType type : AllPartTypes) {
        // The minimum is a signed count and is cast to match size(). Having more templates than
        // the minimum is allowed.
        EXPECT_GE(skyCity.PartsOf(type).size(), static_cast<std::size_t>(SkyCityTrackLocation::MinimumCountOf(type)))
            << ToString(type);
        for (const std::string& path : skyCity.PartsOf(type))
            EXPECT_TRUE(isPart(path)) << path;
    }
    const TrackConfigGenerator& port = dynamic_cast<const SeaPortTrackLocation&>(*data->Port).Generator;
    EXPECT_TRUE(isPart(port.StartPart) && isPart(port.FinishPart));
    for (int difficulty = 0; difficulty <= TrackConfigGenerator::MaxDifficulty; ++difficulty) {
        EXPECT_GE(port.PartsOf(difficulty).size(),
            static_cast<std::size_t>(TrackConfigGenerator::MinimumCountOf(difficulty)));
        for (const std::string& path : port.PartsOf(difficulty))
            EXPECT_TRUE(isPart(path)) << path;
    }
}

} // namespace
} // namespace CodeBase::Logic::Track
