#include "track/TrackStaticData.h"

#include <gtest/gtest.h>

#include "core/AssetProvider.h"
#include "core/StaticDataService.h"
#include "core/testing/TempDataFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Data::LocationType;

TEST(TrackStaticDataTest, ReadsTheTemplatesAndTheTestTracks)
{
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
    EXPECT_EQ(track.DriversNumber, 1) << "an unusable value keeps the default";
    EXPECT_TRUE(log.Contains("TestTrack.DriversNumber: unusable value"));
    EXPECT_FALSE(data->VideoSetupTrack->IsActive);

    TestTrackLocation& plan = *data->TestTrack;
    EXPECT_EQ(plan.ConfigurationFor(40),
        (std::vector<std::string>{
            "Track/Parts/Start", "Track/Parts/Straight", "Track/Parts/Hill", "Track/Parts/Finish"}));
    EXPECT_TRUE(plan.IsRoadWidthAppliedFor(3));
    EXPECT_TRUE(plan.IsRequiredCheckpointsFor(3));
    EXPECT_FALSE(plan.IsBonus(5));
    EXPECT_EQ(plan.EnvironmentLevelFor(17), 17);

    EXPECT_FALSE(TrackStaticData::Parse("P", "[1]")->TestTrack->IsActive) << "not an object: an empty record";
}

TEST(TrackStaticDataTest, NumbersBeyondTheFloatRangeKeepTheDefault)
{
    Engine::LogCapture log;
    const auto data
        = TrackStaticData::Parse("P", R"({"TestTrack": {"RoadWidth": 1e300, "PerformanceMultiplier": -1e39}})");
    EXPECT_FLOAT_EQ(data->TestTrack->RoadWidth, TestTrackLocation().RoadWidth);
    EXPECT_FLOAT_EQ(data->TestTrack->PerformanceMultiplierValue, TestTrackLocation().PerformanceMultiplierValue);
    EXPECT_TRUE(log.Contains("TestTrack.RoadWidth: unusable value"));
    EXPECT_TRUE(log.Contains("TestTrack.PerformanceMultiplier: unusable value"));
}

TEST(TrackStaticDataTest, OverridesServeEveryLocationAndTheVideoTrackWins)
{
    TrackStaticData data;
    auto skyCity = std::make_shared<Testing::ScriptedLocation>();
    auto port = std::make_shared<Testing::ScriptedLocation>();
    data.SkyCity = skyCity;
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
    for (const auto& c : cases) {
        data.TestTrack->IsActive = c.test;
        data.VideoSetupTrack->IsActive = c.video;
        data.Port = c.withPort ? port : nullptr;
        const auto locations = data.GetLocations();
        EXPECT_EQ(locations.at(LocationType::SkyCity).get(), c.skyCity);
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
    TrackStaticData::RegisterLoader(database);
    Infrastructure::AssetManagement::AssetProvider assets(database);
    Services::StaticData::StaticDataService staticData(assets);
    Engine::Log::SetStderrEnabled(false); // every other record is missing here
    staticData.Load();
    Engine::Log::SetStderrEnabled(true);

    EXPECT_EQ(staticData.TrackPrefabs().Coin, "Track/Coin");
    EXPECT_EQ(staticData.ForTrack(LocationType::Port).ConfigurationFor(1).front(), "Track/Parts/Start");
    try {
        staticData.ForTrack(LocationType::Undefined);
        ADD_FAILURE() << "Undefined has no plan";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Track Locations Dictionary doesn't have Undefined key");
    }
}

} // namespace
} // namespace CodeBase::Logic::Track
