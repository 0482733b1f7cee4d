// A track whose part fills every race-feature slot, built end to end: the
// slot builders, the per-part steps, bonus coins, checkpoints, the route and
// the checks a track validator runs.
#include "track/TrackRaceFeatures.h"

#include <gtest/gtest.h>

#include "core/RaceProgress.h"
#include "core/testing/TempDataFolder.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFilter.h"
#include "track/BonusTrackCircleOfCoins.h"
#include "track/Checkpoint.h"
#include "track/DriftZone.h"
#include "track/DriftZoneConfiguration.h"
#include "track/DriftZoneGate.h"
#include "track/DriftZoneMaster.h"
#include "track/DriftZoneMesh.h"
#include "track/DriftZoneRoadLayer.h"
#include "track/RacePartCoins.h"
#include "track/TrackChecks.h"
#include "track/TrackComponents.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatureTesting.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Testing::Part;

// The two arcs turn 180 degrees in opposite directions, which gives the turn scan two bends to
// find, while the authored zone at 0.8 to 0.9 lies on the last straight, clear of both. The gate
// names its zone by position in driftZones, here 0. Neither the run nor the ring states a coin
// count, so the counts checked below are the defaults.
constexpr const char* FeaturePart = R"({
  "kind": "race",
  "road": { "width": 20, "segments": [ { "straight": 40 }, { "arc": 20, "angle": 180 },
                                       { "arc": 20, "angle": -180 }, { "straight": 160 } ] },
  "collider": "pieces",
  "waypoints": { "spacing": 14 },
  "driftZones": [ { "name": "Finale", "from": 0.8, "to": 0.9 } ],
  "driftZoneGates": [ { "zone": 0, "offset": 5 } ],
  "autoDriftZones": { "roadLayer": false },
  "coins": { "run": { "spawns": [ 230 ] }, "rings": [ { "at": 260 } ] }
})";

// Track plan with canned answers. Tests steer it through Parts, Coins and Checkpoints; apart from
// EnvironmentLevelFor no answer depends on the level, so a coin run that is missing at level 1 is
// not this class's doing.
class FeatureLocation final : public ITrackLocation {
public:
    // Build overwrites this list on every call, so only a test that drives TrackBuilder itself can
    // set its own parts here.
    std::vector<std::string> Parts;
    bool Coins = true;
    bool Checkpoints = true;
    std::vector<std::string> ConfigurationFor(int) override { return Parts; }
    std::string Environment() override { return {}; }
    float MaxSpeedBoost() override { return 0.7f; }
    bool RivalSlowdownAllowed() override { return true; }
    bool SpeedDifficultyApplied() override { return true; }
    float PerformanceMultiplier() override { return 1.0f; }
    // Differs from the width of 20 authored in FeaturePart, so a zone that reports 18 shows that
    // the plan's width won over the part's.
    float RoadWithFor(int) override { return 18.0f; }
    bool IsRoadWidthAppliedFor(int) override { return true; }
    int EnvironmentLevelFor(int level) override { return level; }
    bool IsPlatformBonus(int) override { return false; }
    bool IsBonus(int) override { return false; }
    bool IsRequiredCoinsFor(int) override { return Coins; }
    bool IsRequiredCheckpointsFor(int) override { return Checkpoints; }
    bool IsRequiredBordersFor(int) override { return false; }
    int DriversNumberFor(int) override { return 3; }
};

// Holds everything a build borrows. The builder, the library and the registered features work with
// pointers or references to these members, so they have to live as long as the tracks a test
// builds.
class TrackRaceFeaturesTest : public Testing::TrackWorldTest {
protected:
    TrackRaceFeaturesTest()
    {
        services.ScoreKeeper = &difficulty;
        services.RaceProgress = &raceProgress;
        services.Random = &random;
        services.Coin = Testing::ShippedTemplate("Track/Coin");
        services.RingCoin = services.Coin;
        services.Checkpoint = Testing::ShippedTemplate("Track/Checkpoint");
        services.Cone = Testing::ShippedTemplate("Track/Cone");
        // Runs after all members exist and after the templates are filled in. The library already
        // holds the address of features, so slots registered now are known to it before the first
        // Parse or Load.
        TrackRaceFeatures::Register(features, services);
    }

    // Builds Start, the given feature part and Finish, in that order. The feature part is parsed
    // from text and has no file in the data folder, so the loader answers its path itself and
    // passes the other paths to the library. Passing another JSON text swaps only the middle part.
    RaceTrack Build(int level, const std::string& featurePart = FeaturePart)
    {
        location.Parts = {Part("Start"), "Test/Features", Part("Finish")};
        auto feature = library.Parse("Test/Features", featurePart);
        TrackBuilder builder(
            location,
            [&](const std::string& path) -> std::shared_ptr<const Engine::Template> {
                return path == "Test/Features" ? feature : library.Load(path);
            },
            &difficulty);
        builder.SetFeatureServices(&services);
        // The order of the steps matters: the route is joined from the paths, so BuildPath comes
        // before BuildRoute, and the start position exists before AddCheckpoints, because the
        // checkpoints are handed to it.
        return builder.CreateContainer(world, nullptr)
            .DefineOptionsFor(level)
            .AddParts()
            .BuildPath()
            .BuildRoute(random)
            .BuildStartPosition()
            .AddBonusCoins()
            .AddCheckpoints()
            .Result();
    }

    // Child 1 is the middle entry of the list set in Build. This holds only when that part was
    // really built; a test in which it is left out has to look parts up by name instead.
    Engine::Object* FeatureObject(const RaceTrack& track) const
    {
        return &track.Container()->GetTransform().GetChild(1)->GetObject();
    }

    Testing::FixedDifficulty difficulty{1.0f};
    Data::RaceProgress raceProgress;
    // The fixed seed makes the draws repeatable, but the cases of one test share the generator, so
    // adding or reordering cases changes what later ones draw.
    Engine::Random random{21};
    TrackFeatureServices services;
    TrackPartFeatures features;
    // Must stay declared below features, whose address its initializer takes.
    TrackPartLibrary library{database, &features};
    FeatureLocation location;
};

// Uses level 5 because the coin run is only made on levels above 1.
TEST_F(TrackRaceFeaturesTest, EverySlotOfAPartEndsUpOnTheBuiltTrack)
{
    const RaceTrack track = Build(5);
    Engine::Object* part = FeatureObject(track);

    // The authored zone: built over its range, lying on the road, with its gate.
    const auto zones = part->GetComponentsInChildren<DriftZoneConfiguration>(true);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->GetObject()->Name(), "Finale");
    auto* zone = zones[0]->GetComponent<DriftZone>();
    // The expected value is the float 0.8 widened to double, about 0.80000001. Begin therefore has
    // to carry the authored number in float precision; a double 0.8 would fail here.
    EXPECT_DOUBLE_EQ(zone->Begin(), 0.8f);
    EXPECT_FLOAT_EQ(zone->RoadWidth(), 18.0f);
    auto* layer = zones[0]->GetComponent<DriftZoneRoadLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->Mesh());
    EXPECT_FALSE(layer->Mesh()->vertices.empty());
    // Compares the pointers, not the vertices: the filter has to draw the very mesh the layer
    // built.
    EXPECT_EQ(zones[0]->GetComponent<Engine::MeshFilter>()->SharedMesh(), layer->Mesh());
    const Engine::MeshPtr& strip = zones[0]->GetComponent<DriftZoneMesh>()->Generator()->GetMesh();
    EXPECT_TRUE(!strip || strip->vertices.empty()) << "no strip is laid under the layer";
    auto* gate = part->GetComponentInChildren<DriftZoneGate>(true);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->Zone(), zones[0]);
    // The gate's offset of 5 is a distance along the road, not a fraction, so the expected place
    // is found by travelling 5 from fraction 0.8 on the zone's own spline.
    const Engine::Vector3 gateAt = zone->Spline()->EvaluatePosition(zone->Spline()->Travel(0.8, 5.0));
    EXPECT_LT((gate->GetTransform().Position() - gateAt).Magnitude(), 0.05f);

    // The automatic zones on the two hairpins.
    auto* master = part->GetComponent<DriftZoneMaster>();
    ASSERT_NE(master, nullptr);
    ASSERT_NE(master->Container(), nullptr);
    // One zone for each hairpin; the straights add none.
    EXPECT_EQ(master->Container()->GetComponentsInChildren<DriftZone>(true).size(), 2u);

    // The coin run and the ring.
    auto* run = part->GetComponent<RacePartCoins>();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->Container(), nullptr);
    // One spawn at 230 gives five coins.
    EXPECT_EQ(run->Container()->GetTransform().ChildCount(), 5u);
    // The run's coins are already there right after the build, but the ring is looked at only
    // after a frame has run.
    world.RunFrames(1);
    auto* ring = part->GetComponentInChildren<BonusTrackCircleOfCoins>();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->Container(), nullptr);
    EXPECT_EQ(ring->Container()->GetTransform().ChildCount(), 20u);

    // The whole track: bonus rows, checkpoints handed to the grid, the route.
    EXPECT_NE(track.Container()->GetTransform().Find("Coins"), nullptr);
    Engine::Transform* checkpoints = track.Container()->GetTransform().Find("Checkpoints");
    ASSERT_NE(checkpoints, nullptr);
    EXPECT_GT(checkpoints->ChildCount(), 0u);
    EXPECT_FALSE(track.StartPosition().NoCheckpoints());
    for (std::size_t i = 0; i < checkpoints->ChildCount(); ++i) {
        const float d = checkpoints->GetChild(i)->GetObject().GetComponent<Checkpoint>()->TrackDistance();
        IPartPath* at = track.Path().GetPartPathAt(d);
        // An open distance must come back unchanged, hence the exact float comparison. Any shift,
        // however small, means the checkpoint stands where the part keeps the road free.
        EXPECT_EQ(at->ClosestAvailablePointTo(d), d) << "checkpoint " << i + 1 << " on a reserved stretch";
    }
    ASSERT_NE(track.Route(), nullptr);
    EXPECT_TRUE(TrackChecks::RouteReachesFinish(track));
    EXPECT_TRUE(TrackChecks::CheckpointPlacementEnds(track, 1.0f));
}

// Two separate causes are checked together: level 1 leaves the part without a coin run, and the
// two plan flags leave the track without bonus rows and checkpoints.
TEST_F(TrackRaceFeaturesTest, TheFirstLevelHasNoCoinRunAndPlansDecideRowsAndGates)
{
    location.Coins = false;
    location.Checkpoints = false;
    const RaceTrack track = Build(1);
    // The component is still on the part at level 1; only its container of coins is absent.
    EXPECT_EQ(FeatureObject(track)->GetComponent<RacePartCoins>()->Container(), nullptr);
    EXPECT_EQ(track.Container()->GetTransform().Find("Coins"), nullptr);
    EXPECT_EQ(track.Container()->GetTransform().Find("Checkpoints"), nullptr);
    EXPECT_TRUE(track.StartPosition().NoCheckpoints());
}

TEST_F(TrackRaceFeaturesTest, AMalformedSlotCostsThePartNotTheRace)
{
    struct Case {
        const char* slot;
        const char* value;
        const char* logged;
    };
    // Covers values out of range (a spawn at 9000 on a road of 100, a ring asking for 100000 times
    // 100 coins), a range that runs backwards, and JSON of the wrong kind. The last column is the
    // slot path the log must name, with the index for entries of a list.
    const Case cases[] = {
        {"coins", R"({ "run": { "spawns": [ 3 ] } })", "coins.run"},
        {"coins", R"({ "run": { "spawns": [ 9000 ] } })", "coins.run"},
        {"coins", R"({ "run": { "spawns": "here" } })", "coins.run.spawns"},
        {"coins", R"({ "rings": [ { "count": 100000, "layers": 100 } ] })", "coins.rings[0]"},
        {"driftZones", R"([ { "from": 0.6, "to": 0.4 } ])", "driftZones[0]"},
        {"driftZones", R"({ "from": 0.2 })", "driftZones"},
        {"autoDriftZones", R"([])", "autoDriftZones"},
        {"autoDriftZones", R"(3)", "autoDriftZones"},
    };
    for (const Case& c : cases) {
        // The raw string ends with the opening quote of the key, and the next line closes it. With
        // slot "autoDriftZones" and value "3" the part ends in "autoDriftZones": 3 }.
        const std::string part = std::string(R"({ "kind": "race", "road": { "segments": [ { "straight": 100 } ] }, ")")
            + c.slot + "\": " + c.value + " }";
        Engine::LogCapture log;
        const RaceTrack track = Build(5, part);
        EXPECT_EQ(track.Container()->GetTransform().Find("Features"), nullptr) << c.value;
        // Finish comes after the failed part in the list, so finding it shows that the build
        // carried on.
        EXPECT_NE(track.Container()->GetTransform().Find("Finish"), nullptr) << c.value;
        EXPECT_TRUE(log.Contains("left out")) << c.value;
        EXPECT_TRUE(log.Contains(c.logged)) << c.value << "\n" << log.Text();
    }
}

// The coin, checkpoint and cone come from the data folder; one that is
// missing or cannot be built is said in the log, and the race is built
// without it instead of failing at its first coin.
TEST_F(TrackRaceFeaturesTest, UnusableCoinAndCheckpointTemplatesAreLoggedAndTheRaceGoesWithoutThem)
{
    // An empty text is not the same as null: the files are then written, but with nothing in them.
    struct Case {
        const char* name;
        const char* text; // of all three templates; null: no files at all
        bool trackComponents; // whether the registry knows them
        const char* logged;
    };
    // Unlike a wrong field in a part's slot, which keeps its default, a wrong field in a component
    // makes the whole template unusable. Each text is written to all three files, so all three
    // templates fail for the same reason.
    const Case cases[] = {
        {"missing", nullptr, true, "no template at this path"},
        {"not JSON", "{ \"name\": ", true, "not valid JSON"},
        {"an unknown component", R"({"components": [{"type": "Sparkle"}]})", true, "unknown component type 'Sparkle'"},
        {"a field of the wrong kind", R"({"components": [{"type": "SphereCollider", "Radius": "wide"}]})", true,
            "Radius"},
        {"a registry without the track's components", "", false, "unknown component type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeBase::Testing::TempDataFolder folder;
        if (c.text) {
            for (const char* file : {"Track/Coin.json", "Track/Checkpoint.json", "Track/Cone.json"})
                folder.Write(file, c.text);
        }
        // The last case reads the real data folder, so its templates are well formed and only the
        // empty registry can make them fail.
        Engine::AssetDatabase data(c.trackComponents ? folder.Root() : std::filesystem::path(SKYPORT_DATA_DIR));
        Engine::ComponentRegistry registry;
        if (c.trackComponents)
            RegisterTrackComponents(registry);
        Engine::TemplateLibrary templates(data, registry);

        Engine::LogCapture log;
        const TrackFeatureServices loaded = TrackFeatureServices::WithTemplates(templates);
        EXPECT_EQ(loaded.Coin, nullptr);
        EXPECT_EQ(loaded.RingCoin, nullptr);
        EXPECT_EQ(loaded.Checkpoint, nullptr);
        EXPECT_EQ(loaded.Cone, nullptr);
        EXPECT_TRUE(log.Contains("'Track/Coin' cannot be used, races go without coins")) << log.Text();
        EXPECT_TRUE(log.Contains("'Track/Checkpoint' cannot be used, races go without checkpoints")) << log.Text();
        EXPECT_TRUE(log.Contains("'Track/Cone' cannot be used")) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();

        // Replaces the templates in the same services object that Register and the builder were
        // given, so the next Build works without them.
        services.Coin = loaded.Coin;
        services.RingCoin = loaded.RingCoin;
        services.Checkpoint = loaded.Checkpoint;
        services.Cone = loaded.Cone;
        // Level 5 with both plan flags on would normally bring coins and checkpoints, so their
        // absence below can only come from the null templates.
        const RaceTrack track = Build(5);
        world.RunFrames(1);
        Engine::Object* part = FeatureObject(track);
        EXPECT_EQ(part->GetComponent<RacePartCoins>()->Container(), nullptr);
        auto* ring = part->GetComponentInChildren<BonusTrackCircleOfCoins>();
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(ring->Container(), nullptr);
        // The ring keeps an empty container, whereas the coin run above makes none at all.
        EXPECT_EQ(ring->Container()->GetTransform().ChildCount(), 0u);
        EXPECT_EQ(track.Container()->GetTransform().Find("Coins"), nullptr);
        EXPECT_TRUE(track.StartPosition().NoCheckpoints());
        EXPECT_TRUE(TrackChecks::RouteReachesFinish(track));
        // The world is shared by all cases; without this the next RunFrames would also run the
        // tracks of earlier ones.
        world.Destroy(track.Container());
    }
}

TEST_F(TrackRaceFeaturesTest, TheShippedPartsMakeARouteToTheFinish)
{
    location.Parts = {Part("Start"), Part("SCurve"), Part("Hill"), Part("Narrow"), Part("Straight"), Part("Finish")};
    TrackBuilder builder(
        location, [&](const std::string& path) { return library.Load(path); }, &difficulty);
    builder.SetFeatureServices(&services);
    const RaceTrack track = builder.CreateContainer(world, nullptr)
                                .DefineOptionsFor(7)
                                .AddParts()
                                .BuildPath()
                                .BuildRoute(random)
                                .BuildStartPosition()
                                .AddCheckpoints()
                                .Result();
    EXPECT_TRUE(TrackChecks::RouteReachesFinish(track));
    EXPECT_TRUE(TrackChecks::CheckpointPlacementEnds(track, 0.0f));
    // Needed beside RouteReachesFinish, because the fallback route with its single point at the
    // finish would pass that check too. More than 20 points proves that the parts' own waypoints
    // were used.
    EXPECT_GT(track.Route()->Points().size(), 20u);
}

} // namespace
} // namespace CodeBase::Logic::Track
