/*
 * Runs TrackFactory against a real world and physics with scripted locations, and checks what each
 * kind of build reads, leaves behind and schedules. A test scripts the parts of a location, calls
 * one of the CreateTrack overloads and then looks at the track, at the levels the location was
 * asked for, or at the generator's state. Ray tests check that the collision road lies under the
 * path, and frame stepping checks the delayed merge.
 */
#include "track/TrackFactory.h"

#include <gtest/gtest.h>

#include "core/testing/FakeStaticDataService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "track/TrackPartRoadMesh.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;
using Testing::Part;

// The factory is declared last because its initializer uses the static data, progress record,
// world, root and generator above it. The constructor body runs after all of them are made, so it
// can already configure the factory.
class TrackFactoryTest : public Testing::TrackWorldTest {
protected:
    TrackFactoryTest()
    {
        staticData.Locations[Data::LocationType::SkyCity] = skyCity;
        factory.SetScoreKeeper(&scoreKeeper);
        // Stands in for real merging and only records the container and the location, so a test
        // can tell which tracks were merged and when.
        factory.SetMeshMerging(&routines, [this](Engine::Object& container, Data::LocationType location) {
            merged.push_back(container.GetHandle());
            mergedLocations.push_back(location);
        });
    }

    std::shared_ptr<Testing::ScriptedLocation> skyCity = std::make_shared<Testing::ScriptedLocation>();
    CodeBase::Testing::FakeStaticDataService staticData;
    Testing::ReloadingProgressService progress{Testing::RecordAt(Data::LocationType::SkyCity, 7)};
    Engine::Random random{5};
    Engine::Object* root = world.CreateObject("World");
    Testing::RecordingScoreKeeper scoreKeeper;
    Testing::WorldRoutines routines{world};
    std::vector<Engine::Handle<Engine::Object>> merged;
    std::vector<Data::LocationType> mergedLocations;
    TrackFactory factory{TrackFactory::LocationsOf(staticData), PartSource(), progress, world, root, random};
};

TEST_F(TrackFactoryTest, ACampaignTrackIsBuiltForTheCurrentLocationAtItsLevel)
{
    skyCity->Parts = {Part("Start"), Part("SCurve"), Part("Hill"), Part("Finish")};
    skyCity->Drivers = 3;
    const RaceTrack track = factory.CreateTrack();

    // The location is asked exactly once, with the level of the record made in the fixture.
    EXPECT_EQ(skyCity->RacesAsked, std::vector<int>{7});
    ASSERT_NE(track.Container(), nullptr);
    EXPECT_EQ(track.Container()->Name(), "Track");
    EXPECT_EQ(track.Container()->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(track.Path().Count(), 4);
    EXPECT_GT(track.Path().Length(), 120.0f + 150.0f + 80.0f);
    EXPECT_EQ(track.Options().DriversNumber(), 3);
    EXPECT_FLOAT_EQ(track.Options().PerformanceMultiplier(), 0.75f);
    EXPECT_FALSE(track.Options().RivalSlowdownAllowed());
    // The finish part ends the chain; the grid stands behind the start gate.
    EXPECT_EQ(track.FinishPosition(), track.Container()->GetTransform().GetChild(3)->Position());
    EXPECT_NEAR(track.StartPosition().For(0, 0).WorldPosition.z, 90.0f - 31.0f, 1e-3f);
    EXPECT_EQ(track.Path().SamplePoints().front(), track.StartPosition().StartGate());
    // Past the gate the share grows to nearly 1 at the road's end (where the
    // sample spacing changes between parts it may step back by a hair).
    float last = 0.0f;
    for (float d = 100.0f; d <= track.Path().Length(); d += 5.0f) {
        const float share = track.Path().ProgressionNormalizedAt(track.Path().GetResultAt(d).position, true);
        // Compares with the previous share, not with a fixed curve, and allows a step back of up
        // to 0.002.
        EXPECT_GE(share, last - 0.002f) << d << " m";
        last = share;
    }
    EXPECT_GT(last, 0.98f);
}

TEST_F(TrackFactoryTest, TheGroundRayFindsRoadAlongTheWholePath)
{
    skyCity->Parts = {Part("Start"), Part("SCurve"), Part("Hill"), Part("Narrow"), Part("Straight"), Part("Finish")};
    skyCity->Drivers = 5;
    const RaceTrack track = factory.CreateTrack();
    const Engine::LayerMask ground = TrackLayers::RoadMask();
    EXPECT_EQ(ground, physics.GetLayers().GetMask({"Road", "Ground"}));

    // The car's ground ray: from 0.5 m above, 2.5 m down, road layers only.
    auto groundUnder = [&](const Vector3& at) {
        // The ray starts 0.5 m above the point and is 2.5 m long, so it reaches 2 m below it. On a
        // road that lies exactly on the path the hit distance is 0.5.
        return physics.Raycast(at + Vector3(0.0f, 0.5f, 0.0f), Vector3::Down(), 2.5f, ground);
    };
    int probes = 0;
    for (float d = 0.0f; d <= track.Path().Length(); d += 1.5f, ++probes) {
        const Engine::SplineSample sample = track.Path().GetResultAt(d);
        const auto hit = groundUnder(sample.position);
        // Has to stop the test here, since the lines below read the hit.
        ASSERT_TRUE(hit.has_value()) << "no road under " << d << " m";
        EXPECT_NEAR(hit->distance, 0.5f, 0.06f) << d << " m";
        const std::string& tag = hit->collider->GetObject()->Tag();
        EXPECT_TRUE(tag == "road" || tag == "finish_road") << tag;
        // Across the road as well, up to its edges at the width factor there.
        const float edge = 0.5f * 20.0f * sample.size - 0.5f;
        for (float side : {-edge, edge})
            EXPECT_TRUE(groundUnder(sample.position + sample.right * side).has_value()) << d << " m, side " << side;
    }
    // Guards against a loop that passes because the path is short: more than 400 probes at 1.5 m
    // take a path of about 600 m or longer.
    EXPECT_GT(probes, 400);
    for (int driver = 0; driver < 5; ++driver)
        EXPECT_TRUE(groundUnder(track.StartPosition().For(driver, 0).WorldPosition).has_value()) << driver;
}

TEST_F(TrackFactoryTest, AGapHasNoRoadUnderIt)
{
    skyCity->Parts = {Part("Start"), Part("GapJump"), Part("Finish")};
    const RaceTrack track = factory.CreateTrack();
    const IPartPath* gapPart = track.Path().PartAt(1);
    ASSERT_NE(gapPart, nullptr);
    // The share runs along the gap part alone, so 0.40 and 0.60 lie on the road before and after
    // the gap and 0.50 lies over it.
    auto groundAt = [&](float share) {
        const Vector3 at = gapPart->GetResultAt(share).position;
        return physics.Raycast(at + Vector3(0, 0.5f, 0), Vector3::Down(), 2.5f, TrackLayers::RoadMask()).has_value();
    };
    EXPECT_TRUE(groundAt(0.40f));
    EXPECT_FALSE(groundAt(0.50f));
    EXPECT_TRUE(groundAt(0.60f));
    // One collision piece per stretch, one surface channel per stretch.
    const Engine::Object& part = track.Container()->GetTransform().GetChild(1)->GetObject();
    EXPECT_EQ(part.GetComponentsInChildren<Engine::MeshCollider>().size(), 2u);
    EXPECT_EQ(part.GetComponent<TrackPartRoadMesh>()->Surface()->ChannelCount(), 2);
}

TEST_F(TrackFactoryTest, EqualProfilesGiveEqualTracksBuiltRightAfterSeeding)
{
    skyCity->Parts = {Part("Start"), Part("Straight"), Part("SCurve"), Part("Finish")};
    const TrackProfile profile{1234, Data::LocationType::SkyCity, 12};
    // Moves the generator on before each build, so the two tracks can only match if CreateTrack
    // seeds it again.
    random.Range(0, 100);
    const RaceTrack first = factory.CreateTrack(profile);
    // The state equals that of a freshly seeded generator, so the build itself draws nothing from
    // it.
    EXPECT_EQ(random.GetState(), Engine::Random(1234).GetState()) << "seeded with the profile's seed";
    random.Range(0, 100);
    const RaceTrack second = factory.CreateTrack(profile);
    EXPECT_EQ(first.Path().SamplePoints(), second.Path().SamplePoints());
    EXPECT_EQ(first.FinishPosition(), second.FinishPosition());
    // Both builds ask for the profile's level 12, not for level 7 of the player record.
    EXPECT_EQ(skyCity->RacesAsked, (std::vector<int>{12, 12}));
}

TEST_F(TrackFactoryTest, CampaignAndTrialBuildsLeaveTheGeneratorAlone)
{
    skyCity->Parts = {Part("Start"), Part("Finish")};
    random.Range(0, 100);
    const Engine::Random::State before = random.GetState();
    factory.CreateTrack();
    // Neither this overload nor a campaign build without a seed may reseed, so the state saved
    // above must survive both.
    factory.CreateTrack(*skyCity, 3);
    EXPECT_EQ(random.GetState(), before);
    factory.CreateTrack(std::optional<int>(99));
    EXPECT_EQ(random.GetState(), Engine::Random(99).GetState());
}

TEST_F(TrackFactoryTest, MeshesAreMergedAFifthOfASecondAfterCampaignAndOnlineBuildsOnly)
{
    skyCity->Parts = {Part("Start"), Part("Finish")};
    const RaceTrack campaign = factory.CreateTrack();
    factory.CreateTrack(*skyCity, 2); // a trial stage: never merged
    const RaceTrack torn = factory.CreateTrack(TrackProfile{1, Data::LocationType::SkyCity, 2});
    world.Destroy(torn.Container()); // the race was torn down before the merge

    // Six frames make 0.1 s, short of the 0.2 s delay; the twelve after them pass it.
    world.RunFrames(6); // 0.1 s
    EXPECT_TRUE(merged.empty());
    world.RunFrames(12); // 0.3 s in all
    // Three tracks were built but one merge is expected: the trial stage schedules none, and the
    // torn track's handle is empty when its turn comes. The assertion also guards the indexing
    // below.
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0], campaign.ContainerHandle());
    EXPECT_EQ(mergedLocations[0], Data::LocationType::SkyCity);
}

TEST_F(TrackFactoryTest, AnUnknownLocationBuildsNothing)
{
    // Counted before the call, to show that the failed lookup comes before any object is created.
    const std::size_t objects = world.ObjectCount();
    try {
        factory.CreateTrack(TrackProfile{1, Data::LocationType::Port, 1});
        ADD_FAILURE() << "built a track for a location without a plan";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Track Locations Dictionary doesn't have Port key");
    }
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(TrackFactoryTest, AReloadedPlayerRecordDecidesTheNextCampaignTrack)
{
    auto port = std::make_shared<Testing::ScriptedLocation>();
    // Added after the factory was made, which works because the lookup asks the static data anew
    // for each build.
    staticData.Locations[Data::LocationType::Port] = port;
    skyCity->Parts = {Part("Start"), Part("Finish")};
    port->Parts = {Part("Start"), Part("Finish")};
    factory.CreateTrack();

    // The record is loaded again (the old one is freed): the next race is
    // the new record's, Port at its level 3.
    progress.Reload(Testing::RecordAt(Data::LocationType::Port, 3));
    const RaceTrack track = factory.CreateTrack();
    // Still a single entry from the first build, so the second one did not touch the old location.
    EXPECT_EQ(skyCity->RacesAsked, std::vector<int>{7});
    EXPECT_EQ(port->RacesAsked, std::vector<int>{3});
    EXPECT_NE(track.Container(), nullptr);
}

TEST_F(TrackFactoryTest, OnlyABonusRaceCanBeAPlatformBonusTrack)
{
    skyCity->Parts = {Part("Start"), Part("Finish")};
    skyCity->PlatformBonus = true;
    factory.CreateTrack();
    skyCity->Bonus = true;
    const RaceTrack bonus = factory.CreateTrack();
    // One entry per build: the first race has PlatformBonus set but Bonus not, and the keeper is
    // told false; with both set it is told true.
    EXPECT_EQ(scoreKeeper.platformBonus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(bonus.Options().IsBonus());
}

} // namespace
} // namespace CodeBase::Logic::Track
