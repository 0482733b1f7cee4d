// Drift zones followed by a scripted player's car: entry, progress, the
// mis-projection rules, completion, exits, event order, haptics and the
// celebration, and the zone's strip.
#include "track/DriftZone.h"

#include <gtest/gtest.h>

#include "core/HapticWrapper.h"
#include "engine/base/Log.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "track/DriftZoneConfiguration.h"
#include "track/DriftZoneFx.h"
#include "track/DriftZoneGate.h"
#include "track/DriftZoneMesh.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatureTemplates.h"
#include "track/TrackFeatureTesting.h"
#include "track/ZoneEnterObserver.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;
using Testing::Straight;

// The span of 0.4 makes a progress step of 0.1 a parameter step of 0.04.
constexpr double Begin = 0.2;
constexpr double End = 0.6;

// Gives each test its own world with a straight part, a zone already built over Begin to End and a
// car whose position, drift and airborne state are set directly. Enter and Step call the zone's
// methods by hand, and the journal keeps the order of what they raise.
class DriftZoneTest : public ::testing::Test {
protected:
    DriftZoneTest()
    {
        haptic.Construct(preferences, device);
        haptic.Initialize();
        // The services are filled in before the template receives their address and the zone is
        // instantiated from it.
        services.Haptic = Engine::MakeHandle(&haptic);
        services.Messages = &messages;
        services.PerfectColor = Engine::Color(1.0f, 0.9f, 0.0f, 1.0f);
        TrackFeatureTemplates::ZoneLook look;
        // With the layer off the generator lays the strip itself, so the strip test can read its
        // block count and UVs.
        look.RoadLayer = false;
        Engine::Object* object
            = world.Instantiate(*TrackFeatureTemplates::DriftZone(look, &services), part.GetObject());
        zone = object->GetComponent<DriftZone>();
        zone->SetRange(part.RoadSpline(), Begin, End, 20.0f);
        zone->Initialize();
        // The car writes to the same journal as the zone's events, which lets tests check where
        // the car's completion falls among them.
        car.Journal = &journal;
        subscriptions += zone->ZoneUpdating.Subscribe([this] { journal.push_back("updating"); });
        subscriptions += zone->ZoneComplete.Subscribe([this] { journal.push_back("complete"); });
        subscriptions += zone->ZoneExited.Subscribe([this] { journal.push_back("exited"); });
    }

    // The car where the zone's projection reads spline parameter t.
    void At(double t) { car.At = part.RoadSpline()->EvaluatePosition(t + DriftZone::ProjectionShift); }
    // Progress 0.5 gives 0.2 + 0.5 x 0.4 = 0.4.
    double ParameterOfProgress(double u) const { return Begin + u * (End - Begin); }
    void Step(double t)
    {
        // The car has to move first, because the update reads its position. The world's clock does
        // not advance here.
        At(t);
        zone->FixedUpdate();
    }
    void Enter()
    {
        // Starts the zone without its trigger, then drops what entering may have logged, so a
        // test's journal begins with its first step.
        zone->OnEnter(car);
        journal.clear();
    }
    float Fill() const { return zone->GetComponent<DriftZoneMesh>()->Material()->GetFloat("_FillValue"); }

    // Declared first because the haptic wrapper, the part and the car are created in it while the
    // members below are initialised.
    Engine::World world;
    Engine::MemoryPreferenceStore preferences;
    // The clock is read when the callback runs, so times set by a test reach the stamps.
    Engine::RecordingHaptics device{[this] {
        const Engine::Time& time = world.GetTime();
        return Engine::HapticStamp{time.frameCount, time.time};
    }};
    Services::Haptics::HapticWrapper& haptic
        = world.CreateObject("Managers")->AddComponent<Services::Haptics::HapticWrapper>();
    Testing::RecordingMessages messages;
    TrackFeatureServices services;
    PartPath& part = Testing::MakeRoadPart(world, "Part", {Straight(200.0f)});
    DriftZone* zone = nullptr;
    std::vector<std::string> journal;
    // Declared after the journal, so it is destroyed before the list its callbacks write to.
    Engine::SubscriptionBag subscriptions;
    Testing::ScriptedTransmitter& car = world.CreateObject("Car")->AddComponent<Testing::ScriptedTransmitter>();
};

TEST_F(DriftZoneTest, TheEntryTriggerStandsAcrossTheZoneBeginAndStartsFollowingOnce)
{
    auto* observer = zone->GetObject()->GetComponentInChildren<ZoneEnterObserver>(true);
    ASSERT_NE(observer, nullptr);
    // The straight runs along z, so z alone tells the place along the road.
    EXPECT_NEAR(observer->GetTransform().Position().z, part.RoadSpline()->EvaluatePosition(Begin).z, 1e-3f);
    auto* box = observer->GetComponent<Engine::BoxCollider>();
    // The width of 20 is the road width given to SetRange.
    EXPECT_EQ(box->Size(), Vector3(20.0f, 6.0f, 3.0f));
    EXPECT_FALSE(zone->Enabled());

    // A collider on an object without the player's car must neither start the zone nor use up the
    // trigger, which the car still sets off afterwards.
    Engine::Object* rival = world.CreateObject("Rival");
    observer->OnTriggerEnter(rival->AddComponent<Engine::BoxCollider>());
    EXPECT_FALSE(zone->IsFollowing());
    observer->OnTriggerEnter(car.GetObject()->AddComponent<Engine::BoxCollider>());
    EXPECT_TRUE(zone->IsFollowing());
    EXPECT_FALSE(observer->GetObject()->ActiveSelf());

    // Back to idle: the trigger is armed again, the fill empty.
    Step(ParameterOfProgress(0.4));
    // The step before this gives the zone progress and fill to lose; otherwise the zeros below
    // would prove nothing.
    zone->ResetProgress();
    EXPECT_FALSE(zone->Enabled());
    EXPECT_EQ(zone->Progress(), 0.0f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(observer->GetObject()->ActiveSelf());
}

TEST_F(DriftZoneTest, ProgressFollowsTheCarAndTheStripFillsWithIt)
{
    Enter();
    Step(ParameterOfProgress(0.1));
    EXPECT_NEAR(zone->Progress(), 0.1f, 0.01f);
    // Compared with the progress itself, so the tight tolerance tests the hand-over to the
    // material and leaves the projection's error out.
    EXPECT_NEAR(Fill(), zone->Progress(), 1e-6f);
    EXPECT_EQ(journal, std::vector<std::string>{"updating"});
    // A step of 0.25 is a mis-projection: ignored. One of 0.15 is taken.
    Step(ParameterOfProgress(0.35));
    EXPECT_NEAR(zone->Progress(), 0.1f, 0.01f);
    EXPECT_TRUE(zone->IsFollowing());
    // Measured from the kept 0.1, this is a step of 0.15. Had the ignored 0.35 been stored, it
    // would be a step backwards.
    Step(ParameterOfProgress(0.25));
    EXPECT_NEAR(zone->Progress(), 0.25f, 0.01f);
}

TEST_F(DriftZoneTest, ADriftValueOfExactlyTheThresholdKeepsFollowing)
{
    Enter();
    car.Drift = 0.03f;
    Step(ParameterOfProgress(0.1));
    EXPECT_TRUE(zone->IsFollowing());
    // Just under the threshold, which shows that 0.03 itself is still accepted.
    car.Drift = 0.0299f;
    Step(ParameterOfProgress(0.12));
    EXPECT_FALSE(zone->IsFollowing());
    EXPECT_EQ(journal.back(), "exited");

    // After an exit the zone ignores the car for the rest of the race.
    car.Drift = 0.8f;
    // The drift is high again and 0.2 is within reach of an ordinary step, so it is the earlier
    // exit that holds the progress.
    const float kept = zone->Progress();
    Step(ParameterOfProgress(0.2));
    EXPECT_EQ(zone->Progress(), kept);
}

TEST_F(DriftZoneTest, LeavingTheGroundEndsTheAttempt)
{
    Enter();
    Step(ParameterOfProgress(0.1));
    car.Airborne = true;
    Step(ParameterOfProgress(0.15));
    EXPECT_FALSE(zone->IsFollowing());
    // The one update comes from the grounded step; the airborne step logs its exit and no update.
    EXPECT_EQ(journal, (std::vector<std::string>{"updating", "exited"}));
}

TEST_F(DriftZoneTest, BeforeTheBeginAFreshZoneWaitsAndAStartedOneExitsBackwards)
{
    Enter();
    Step(Begin - 0.05);
    EXPECT_TRUE(zone->IsFollowing());
    EXPECT_EQ(zone->Progress(), 0.0f);

    // Going by way of 0.15 keeps the steps at 0.15 and 0.05, small enough to be taken.
    Step(ParameterOfProgress(0.15));
    Step(ParameterOfProgress(0.2));
    journal.clear();
    Step(Begin - 0.05); // progress 0.2, at most 0.3: a step backwards
    EXPECT_FALSE(zone->IsFollowing());
    EXPECT_NEAR(zone->Progress(), 0.2f, 0.01f);
    // The exit comes first, the update of that step after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"exited", "updating"}));
}

TEST_F(DriftZoneTest, AProjectionThatJumpsBackPastTheBeginKeepsAddingTheLastStep)
{
    // Near a part's start the projection of a car deep in the zone can
    // swing back before the zone's begin; the zone then carries on by the
    // step it last took, unclamped, every step the projection stays there.
    Enter();
    // Walks through 0.1, 0.2, 0.3 and 0.4. The limit of 0.45 lies halfway to the next value, so
    // rounding in the sum cannot change the number of passes.
    for (double u = 0.1; u < 0.45; u += 0.1)
        Step(ParameterOfProgress(u));
    const float before = zone->Progress();
    const double step = zone->ProgressStep();
    // The rule under test needs progress above 0.3; at 0.2 the same jump back ends the attempt, as
    // the test before this one shows.
    ASSERT_GT(before, 0.3f);
    ASSERT_NEAR(step, 0.1, 0.01);
    Step(Begin - 0.1);
    EXPECT_NEAR(zone->Progress(), before + static_cast<float>(step), 1e-5f);
    EXPECT_EQ(zone->ProgressStep(), step); // not stored again
    Step(Begin - 0.1);
    // The second step adds the same amount again: from about 0.4 to 0.5, then 0.6.
    EXPECT_NEAR(zone->Progress(), before + 2.0f * static_cast<float>(step), 1e-5f);
    EXPECT_TRUE(zone->IsFollowing());
    // Carried to 1 and past it: complete in that step.
    journal.clear();
    int steps = 0;
    // The cap of 20 ends the loop even if the zone never stops following.
    while (zone->IsFollowing() && steps < 20)
        Step(Begin - 0.1), ++steps;
    // Carried progress is not clamped, so it may end slightly above 1.
    EXPECT_GE(zone->Progress(), 1.0f);
    EXPECT_EQ(steps, 4); // 0.7, 0.8, 0.9, 1.0
    // Four steps log one update each, and the last adds the car's completion, the zone's
    // completion and the exit: 4 + 3 = 7.
    ASSERT_EQ(journal.size(), static_cast<std::size_t>(steps) + 3);
    EXPECT_EQ(std::vector<std::string>(journal.end() - 4, journal.end()),
        (std::vector<std::string>{"updating", "car completion", "complete", "exited"}));
}

TEST_F(DriftZoneTest, ReachingTheEndCompletesCelebratesAndExitsInOneStep)
{
    Enter();
    // Strides of 0.15 are small enough to be taken and bring the car close to the end, so the
    // final step is not dismissed as a mis-projection.
    for (double u = 0.15; u <= 0.9; u += 0.15)
        Step(ParameterOfProgress(u));
    journal.clear();
    // This is parameter 0.62, or u = 0.42 / 0.4 = 1.05.
    Step(End + 0.02); // beyond the end: u above 1, clamped
    EXPECT_EQ(zone->Progress(), 1.0f);
    EXPECT_EQ(car.Completions, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"updating", "car completion", "complete", "exited"}));
    EXPECT_FALSE(zone->IsFollowing());
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Key, "race.perfect");
    EXPECT_EQ(messages.Messages[0].Color, services.PerfectColor);
    EXPECT_FLOAT_EQ(messages.Messages[0].Duration, 0.6f);
    EXPECT_FLOAT_EQ(messages.Messages[0].Scale, 1.25f);
    EXPECT_EQ(messages.Messages[0].Delay, 0.0f);
    // One heavy pulse shows that the celebration ran a single time.
    EXPECT_EQ(device.Count(Engine::HapticPulse::HeavyImpact), 1);
}

TEST_F(DriftZoneTest, PulsesComeFasterAsTheZoneFills)
{
    Enter();
    Engine::Time& time = world.GetTime();
    auto selections = [&] { return device.Count(Engine::HapticPulse::Selection); };
    // The test moves the clock by hand. The update is called outside the world's fixed step, so
    // the pulses go by this time.
    time.time = 0.39;
    Step(ParameterOfProgress(0.0));
    EXPECT_EQ(selections(), 0); // 0.4 s needed since the start
    // The cooldown check is a strict less-than, so exactly 0.4 s is enough.
    time.time = 0.4;
    Step(ParameterOfProgress(0.0));
    EXPECT_EQ(selections(), 1);
    // Progress has to climb in small steps, since a direct jump to 0.5 would be ignored.
    for (double u = 0.1; u <= 0.5; u += 0.1)
        Step(ParameterOfProgress(u));
    EXPECT_EQ(selections(), 1); // no time has passed
    ASSERT_TRUE(zone->IsFollowing());
    ASSERT_NEAR(zone->Progress(), 0.5f, 0.01f);
    // At progress 0.5 the next pulse needs 0.3 s.
    time.time = 0.69;
    // 0.69 - 0.4 = 0.29 s have passed, and 0.4 - 0.2 x 0.505 = 0.299 s are needed.
    Step(ParameterOfProgress(0.505));
    EXPECT_EQ(selections(), 1);
    time.time = 0.71;
    // 0.71 - 0.4 = 0.31 s have passed, and 0.4 - 0.2 x 0.51 = 0.298 s are needed.
    Step(ParameterOfProgress(0.51));
    EXPECT_EQ(selections(), 2);
}

TEST_F(DriftZoneTest, ACarDestroyedMidZoneLeavesAZoneThatDoesNothing)
{
    Enter();
    Step(ParameterOfProgress(0.1));
    journal.clear();
    world.Destroy(car.GetObject());
    zone->FixedUpdate();
    // The journal was cleared before the car went, so this step raised no event, not even an exit.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(zone->IsFollowing());
}

TEST_F(DriftZoneTest, AZoneWithAnEmptyRangeBuildsNoStripAndExitsAtOnce)
{
    Engine::Object* object = world.Instantiate(*TrackFeatureTemplates::DriftZone({}, &services), part.GetObject());
    auto* empty = object->GetComponent<DriftZone>();
    // With begin equal to end, the mesh build stops before it reaches the road layer or the
    // generator's rebuild.
    empty->SetRange(part.RoadSpline(), 0.4, 0.4, 20.0f);
    empty->Initialize();
    const Engine::MeshPtr& mesh = object->GetComponent<DriftZoneMesh>()->Generator()->GetMesh();
    // No mesh at all and a cleared mesh both count as no strip.
    EXPECT_TRUE(!mesh || mesh->vertices.empty());
    empty->OnEnter(car);
    car.At = part.RoadSpline()->EvaluatePosition(0.45);
    empty->FixedUpdate();
    EXPECT_FALSE(empty->IsFollowing());
}

TEST(DriftZoneMeshTest, TheOlderRuleCountsEighteenBlocksPerRoundedStep)
{
    struct Case {
        double begin, end;
        double arc;
        float blockLength;
        int blocks;
    };
    // The arc length matters just in rows with a block length: ceil(41 / 4) = 11 and ceil(0.02 /
    // 4) = 1. The last two rows, an empty and a reversed range, give 0 before either rule is
    // applied.
    const Case cases[] = {
        {0.2, 0.3, 20.0, 0.0f, 36}, // 0.1 / 0.045 = 2.22 -> 2
        {0.2, 0.21, 2.0, 0.0f, 0}, // 0.22 -> 0
        {0.0, 0.1125, 22.5, 0.0f, 36}, // 2.5: halves to even -> 2
        {0.0, 0.1575, 31.5, 0.0f, 72}, // 3.5 -> 4
        {0.2, 0.6, 41.0, 4.0f, 11},
        {0.2, 0.2001, 0.02, 4.0f, 1},
        {0.4, 0.4, 0.0, 4.0f, 0},
        {0.4, 0.3, 0.0, 0.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriftZoneMesh::BlockCountFor(c.begin, c.end, c.arc, c.blockLength), c.blocks)
            << c.begin << ".." << c.end;
}

TEST_F(DriftZoneTest, TheStripCoversTheZoneWithItsVAlongTheZone)
{
    const Engine::SplineBlockGenerator* generator = zone->GetComponent<DriftZoneMesh>()->Generator();
    // Initialising switches the generator off after the build; its channel and mesh stay readable.
    EXPECT_FALSE(generator->Enabled());
    EXPECT_EQ(generator->GetChannel(0).count, 9 * 18); // 0.4 / 0.045 = 8.9
    // The road's 20 plus the extra 0.45 makes the width.
    EXPECT_EQ(generator->GetChannel(0).minScale, Vector3(20.45f, 1.42f, 1.0f));
    const Engine::MeshPtr& mesh = generator->GetMesh();
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->uv.empty());
    // The starting values lie far outside the expected UVs, so the first vertex replaces both.
    float low = 1e9f;
    float high = -1e9f;
    for (const Engine::Vector2& uv : mesh->uv) {
        low = std::min(low, uv.y);
        high = std::max(high, uv.y);
    }
    // V runs from 0 to 1 over the zone, although the zone covers just 0.2 to 0.6 of the spline.
    EXPECT_NEAR(low, 0.0f, 1e-3f);
    EXPECT_NEAR(high, 1.0f, 1e-3f);
}

TEST_F(DriftZoneTest, GatesStandAtTheirOffsetFromTheZoneStart)
{
    Engine::Object* authored = world.Instantiate(*TrackFeatureTemplates::DriftZone({}, &services), part.GetObject());
    auto& configuration = authored->AddComponent<DriftZoneConfiguration>();
    configuration.FromRange = 0.5f;
    configuration.ToRange = 0.8f;
    configuration.SetSpline(part.RoadSpline());
    // Has to come before the gates are initialised: it builds the zone's mesh, whose generator
    // then holds the spline the gates sample.
    configuration.Initialize(20.0f);
    const float start = part.RoadSpline()->EvaluatePosition(0.5).z;
    // The three offsets take the three paths in the gate: no walk, backward and forward.
    for (float offset : {0.0f, -5.0f, 12.0f}) {
        Engine::Object& gateObject = TrackFeatureTemplates::BuildDriftZoneGate(world, authored, &services);
        auto* gate = gateObject.GetComponent<DriftZoneGate>();
        gate->Offset = offset;
        gate->Initialize(20.0f);
        EXPECT_NEAR(gateObject.GetTransform().Position().z, start + offset, 0.05f) << offset;
        // Size 1 on this road x 20 x width scale 1.
        EXPECT_NEAR(gateObject.GetTransform().Find("Line")->LocalScale().x, 20.0f, 1e-4f);
    }
    Engine::LogCapture log;
    // Without a parent there is no configuration to find, so placing this gate ends in the error.
    Engine::Object& lonely = TrackFeatureTemplates::BuildDriftZoneGate(world, nullptr, &services);
    lonely.SetName("Gate 9");
    lonely.GetComponent<DriftZoneGate>()->Initialize(20.0f);
    EXPECT_TRUE(log.Contains("Drift zone gate 'Gate 9' has no zone assigned"));
    Engine::Object* noSpline = world.CreateObject("Zone 3");
    noSpline->AddComponent<DriftZoneConfiguration>().Initialize(20.0f);
    EXPECT_TRUE(log.Contains("Drift zone 'Zone 3' has no spline assigned"));
}

TEST_F(DriftZoneTest, APassedGateTakesItsColourAndPulsesTwiceUntilReset)
{
    Engine::Object& gateObject = TrackFeatureTemplates::BuildDriftZoneGate(world, zone->GetObject(), &services);
    auto* observer = gateObject.GetComponentInChildren<PlayerCarEnterObserver>(true);
    auto* line = gateObject.GetTransform().Find("Line")->GetObject().GetComponent<Engine::MeshRenderer>();
    // Passing works through the companions found on waking, so the test does not place the gate
    // first.
    observer->OnTriggerEnter(car.GetObject()->AddComponent<Engine::BoxCollider>());
    Engine::MaterialPropertyBlock block;
    line->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), gateObject.GetComponent<PropertyBlockColor>()->Color());
    // The second pulse follows the first after a delay, so frames have to run before both are
    // counted.
    world.RunFrames(10);
    EXPECT_EQ(device.Count(Engine::HapticPulse::Selection), 2);
    EXPECT_EQ(zone->Progress(), 0.0f); // gates only mark the road
    gateObject.GetComponent<DriftZoneGate>()->ResetState();
    line->GetPropertyBlock(block);
    // After the reset the passed colour is gone from the block, which reads as all zeros.
    EXPECT_EQ(block.GetColor("_Color"), Engine::Color(0, 0, 0, 0));
    EXPECT_TRUE(observer->GetObject()->ActiveSelf());
}

} // namespace
} // namespace CodeBase::Logic::Track
