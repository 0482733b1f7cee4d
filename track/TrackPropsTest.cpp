#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplineDoubleLineGenerator.h"
#include "engine/spline/SplinePathGenerator.h"
#include "engine/spline/SplineSideStripGenerator.h"
#include "track/AutoCloseBorder.h"
#include "track/CustomBridge.h"
#include "track/FeatureTesting.h"
#include "track/FinishLineCrossingObserver.h"
#include "track/NonKinematicBlocks.h"
#include "track/RoadMarkings.h"
#include "track/SplineRoad.h"
#include "track/TrackSplineBorder.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

class TrackPropsTest : public Testing::FeatureWorldTest {
protected:
    Engine::Object* BuildOne(const std::string& slots, bool borders = true)
    {
        Define("Test/Props", Straight(60, slots));
        track = std::make_unique<TrackBuilder>(Build({"Test/Props"}, 20.0f, borders));
        return PartsOf(*track)[0];
    }
    std::unique_ptr<TrackBuilder> track;
};

TEST_F(TrackPropsTest, BordersStandInsideTheRoadEdgeOnTheSideTheirOffsetNames)
{
    // The slot writes the side into the strip's offset; an offset of exactly 0 reads as the right.
    Engine::Object* part = BuildOne(R"("borders": [{"side": -1}, {"side": 1}])");
    const auto borders = part->GetComponentsInChildren<TrackSplineBorder>();
    ASSERT_EQ(borders.size(), 2u);
    const float sides[] = {-1.0f, 1.0f};
    for (std::size_t i = 0; i < borders.size(); ++i) {
        auto* strip = borders[i]->GetObject()->GetComponentInChildren<Engine::SplinePathGenerator>();
        auto* mesh = borders[i]->GetObject()->GetComponent<Engine::SplineBlockGenerator>();
        EXPECT_FLOAT_EQ(borders[i]->SideSign(), sides[i]);
        EXPECT_FLOAT_EQ(strip->Offset().x, 9.2f * sides[i]);
        EXPECT_FLOAT_EQ(mesh->GetChannel(0).minOffset.x, 9.6f * sides[i]);
        EXPECT_FALSE(mesh->GetMesh()->vertices.empty());
    }
    {
        Engine::Object* loose = world.CreateObject("Loose border");
        Engine::Object* child = world.CreateObject("Collider", loose);
        child->AddComponent<Engine::SplinePathGenerator>();
        loose->AddComponent<Engine::SplineBlockGenerator>();
        auto& border = loose->AddComponent<TrackSplineBorder>();
        border.Construct(16.0f);
        EXPECT_FLOAT_EQ(border.SideSign(), 1.0f);
        EXPECT_FLOAT_EQ(child->GetComponent<Engine::SplinePathGenerator>()->Offset().x, 7.2f);
    }
}

TEST_F(TrackPropsTest, BordersAreRemovedWhenTheLevelWantsNone)
{
    Engine::Object* part = BuildOne(R"("borders": [{"side": 1}])", false);
    world.FlushDestroyed();
    EXPECT_TRUE(part->GetComponentsInChildren<TrackSplineBorder>().empty());
}

TEST_F(TrackPropsTest, AnAutoCloseBorderShutsOnceSomethingLeavesForwardAndNotBackward)
{
    Engine::Object* part = BuildOne(R"("props": [{"kind": "autoCloseBorder", "at": 10}])");
    world.RunFrames(1);
    auto* gate = part->GetComponentInChildren<AutoCloseBorder>();
    ASSERT_NE(gate, nullptr);
    Engine::Object* wall = &part->GetTransform().Find("ClosedBorder")->GetObject();
    EXPECT_FALSE(wall->ActiveSelf()) << "open at the start";

    Engine::Object* passer = world.CreateObject("Passer");
    auto& collider = passer->AddComponent<Engine::BoxCollider>();
    passer->GetTransform().SetPosition(gate->GetTransform().Position() - Vector3(0, 0, 3));
    gate->OnTriggerExit(collider);
    EXPECT_FALSE(gate->IsClosing()) << "leaving backwards changes nothing";

    passer->GetTransform().SetPosition(gate->GetTransform().Position() + Vector3(0, 0, 3));
    gate->OnTriggerExit(collider);
    EXPECT_TRUE(gate->IsClosing());
    EXPECT_FALSE(gate->GetObject()->GetComponent<Engine::BoxCollider>()->Enabled());
    world.RunFrames(48); // 0.8 s
    EXPECT_TRUE(gate->GetObject()->ActiveSelf());
    EXPECT_FALSE(wall->ActiveSelf());
    world.RunFrames(4); // past 0.85 s
    EXPECT_FALSE(gate->GetObject()->ActiveSelf());
    EXPECT_TRUE(wall->ActiveSelf());
}

TEST_F(TrackPropsTest, ABridgeSizesItsBoxesAndKeepsItsMeshWithoutGenerators)
{
    Engine::Object* part = BuildOne(R"("props": [{"kind": "bridge", "at": 20, "length": 10, "width": 1}])");
    world.FlushDestroyed();
    Engine::Object* bridge = &part->GetTransform().Find("Bridge")->GetObject();
    EXPECT_EQ(bridge->GetComponent<Engine::SplineBlockGenerator>(), nullptr);
    EXPECT_FALSE(bridge->GetComponent<Engine::MeshFilter>()->SharedMesh()->vertices.empty());
    Engine::Transform* colliders = bridge->GetTransform().Find("Collider");
    const auto* main = colliders->GetObject().GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(main->Size(), Vector3(10.0f, 0.5f, 10.0f));
    EXPECT_FLOAT_EQ(main->Center().z, 5.0f);
    const Engine::Transform* end = colliders->Find("End");
    EXPECT_EQ(end->LocalPosition(), Vector3(0.0f, 0.5f, 10.0f));
    EXPECT_EQ(end->GetObject().GetComponent<Engine::BoxCollider>()->Size(),
        colliders->Find("Begin")->GetObject().GetComponent<Engine::BoxCollider>()->Size());
}

TEST_F(TrackPropsTest, TheFinishObserverFiresOnceForTheFirstRacerInPlay)
{
    Engine::Object* part = BuildOne(R"("props": [{"kind": "finishObserver", "at": 50}])");
    auto* observer = part->GetComponentInChildren<FinishLineCrossingObserver>();
    ASSERT_NE(observer, nullptr);
    int fired = 0;
    std::string firedFor;
    auto subscription = observer->Crossed.Subscribe([&](Engine::Object& racer) {
        ++fired;
        firedFor = racer.Name();
    });
    observer->SetRacerFilter([](Engine::Object& body) { return body.Name() != "Eliminated"; });

    const auto car = [this](const char* name) {
        Engine::Object* object = world.CreateObject(name);
        object->AddComponent<Engine::Rigidbody>();
        return &object->AddComponent<Engine::BoxCollider>();
    };
    Engine::Object* wall = world.CreateObject("Wall");
    observer->OnTriggerEnter(wall->AddComponent<Engine::BoxCollider>()); // no body
    observer->OnTriggerEnter(*car("Eliminated"));
    EXPECT_EQ(fired, 0);
    observer->OnTriggerEnter(*car("First"));
    observer->OnTriggerEnter(*car("Second"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedFor, "First");
    EXPECT_TRUE(observer->IsCrossed());
}

TEST_F(TrackPropsTest, MarkingLinesAlternateBetweenTheEdges)
{
    Engine::World local;
    Engine::Object* markings = local.CreateObject("Markings");
    std::vector<Engine::SplineDoubleLineGenerator*> lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back(&local.CreateObject("Line", markings)->AddComponent<Engine::SplineDoubleLineGenerator>());
    auto& placed = markings->AddComponent<RoadMarkings>(19.0f, 0.33f);
    placed.UpdateLinesSize();
    const float expected[] = {9.5f, -9.5f, 9.5f};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i]->Offset().x, expected[i]);
        EXPECT_FLOAT_EQ(lines[i]->Width(), 0.33f);
    }
}

// Copies of a part are made alike at the origin: the first copy's marking
// lines serve every copy, and each copy still reports a bad entry.
TEST_F(TrackPropsTest, CopiesOfAPartShowOneSetOfMarkingLinesAndReportTheirSlotsAlike)
{
    Engine::LogCapture log;
    Define("Test/Painted", Straight(60, R"("props": [{"kind": "markings", "lines": 2}, {"kind": "volcano"}])"));
    const TrackBuilder built = Build({"Test/Painted", "Test/Painted"});
    const auto linesOf = [](Engine::Object* part) {
        std::vector<Engine::MeshPtr> meshes;
        for (Engine::Transform* line : part->GetTransform().Find("RoadMarkings")->Children())
            meshes.push_back(line->GetObject().GetComponent<Engine::MeshFilter>()->SharedMesh());
        return meshes;
    };
    const std::vector<Engine::MeshPtr> first = linesOf(PartsOf(built)[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(linesOf(PartsOf(built)[1]), first);
    EXPECT_NE(first[0], first[1]) << "each line is its own";
    for (const Engine::MeshPtr& mesh : first)
        EXPECT_FALSE(mesh->vertices.empty());
    std::size_t reports = 0;
    for (std::size_t at = log.Text().find("'volcano'"); at != std::string::npos;
         at = log.Text().find("'volcano'", at + 1))
        ++reports;
    EXPECT_EQ(reports, 2u);
}

TEST_F(TrackPropsTest, ObstacleBlocksWakeHalfASecondAfterTheyStart)
{
    Engine::Object* part = BuildOne(R"("props": [{"kind": "blocks", "at": 30, "count": 3}])");
    world.RunFrames(1);
    const auto bodies = part->GetComponentsInChildren<Engine::Rigidbody>();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_TRUE(bodies[0]->IsKinematic());
    world.RunFrames(32);
    for (const Engine::Rigidbody* body : bodies)
        EXPECT_FALSE(body->IsKinematic());
}

TEST_F(TrackPropsTest, UnknownKindsAndMalformedSlotsAreLoggedAndLeftOut)
{
    Engine::LogCapture log;
    Engine::Object* part = BuildOne(R"("props": [{"kind": "volcano"}, 3], "scenery": {"kind": "lamps"})");
    EXPECT_TRUE(log.Contains("'volcano' is not a kind of prop")) << log.Text();
    EXPECT_TRUE(log.Contains("props[1]: expected an object"));
    EXPECT_TRUE(log.Contains("scenery: expected a list of entries"));
    EXPECT_EQ(part->GetTransform().Find("Scenery"), nullptr);
}

// A 20 m part on a level that imposes 26 m: the lamps stand 1 m off the edge
// of the road as built, not of the road as authored, so none stands on it.
TEST_F(TrackPropsTest, SceneryStandsOffTheEdgeOfTheRoadAsWideAsTheLevelMakesIt)
{
    for (const float width : {20.0f, 26.0f}) {
        Define("Test/Lamps", Straight(60, R"("scenery": [{"kind": "lamps", "side": 0, "every": 20, "offset": 1}])"));
        const TrackBuilder built = Build({"Test/Lamps"}, width);
        Engine::Transform* lamps = PartsOf(built).back()->GetTransform().Find("Scenery/lamps");
        ASSERT_NE(lamps, nullptr);
        const Engine::MeshPtr mesh = lamps->GetObject().GetComponent<Engine::MeshFilter>()->SharedMesh();
        ASSERT_TRUE(mesh);
        float poleFoot = 1000.0f; // the nearest to the middle any vertex at the road's height comes
        for (const Vector3& v : mesh->vertices) {
            if (v.y < 0.5f)
                poleFoot = std::min(poleFoot, std::abs(v.x));
        }
        EXPECT_NEAR(poleFoot, width * 0.5f + 1.0f, 0.25f) << width << " m road";
        world.Destroy(built.Container());
        world.RunFrames(1);
    }
}

// Refitted after the part was placed down the track, the models still
// stand beside the part's own road, not twice as far along.
TEST_F(TrackPropsTest, SceneryRefittedDownTheTrackStaysBesideItsOwnRoad)
{
    Define("Test/Plain", Straight(60, ""));
    Define("Test/Lamps", Straight(60, R"("scenery": [{"kind": "lamps", "side": 0, "every": 20, "offset": 1}])"));
    const TrackBuilder built = Build({"Test/Plain", "Test/Plain", "Test/Lamps"}, 26.0f);
    Engine::Transform* lamps = PartsOf(built).back()->GetTransform().Find("Scenery/lamps");
    ASSERT_NE(lamps, nullptr);
    const Engine::MeshPtr mesh = lamps->GetObject().GetComponent<Engine::MeshFilter>()->SharedMesh();
    ASSERT_TRUE(mesh);
    const Vector3 partAt = PartsOf(built).back()->GetTransform().Position();
    ASSERT_GT(partAt.z, 100.0f) << "the third part stands down the track";
    for (const Vector3& v : mesh->vertices) {
        const Vector3 world = lamps->TransformPoint(v);
        ASSERT_GE(world.z, partAt.z - 2.0f);
        ASSERT_LE(world.z, partAt.z + 62.0f);
        ASSERT_NEAR(world.y, partAt.y, 12.0f);
    }
}

// Every instance of a part is made at the origin, so its roadside models are
// the same meshes: built once and shared; one made elsewhere lays out its own.
TEST_F(TrackPropsTest, InstancesOfAPartShareTheirSceneryMeshesYetEachStandsBesideItsOwnRoad)
{
    Define("Test/Lamps", Straight(60, R"("scenery": [{"kind": "lamps", "side": 0, "every": 20, "offset": 1}])"));
    const TrackBuilder built = Build({"Test/Lamps", "Test/Lamps"}, 20.0f);
    const auto lampsOf = [](Engine::Object& part) {
        Engine::Transform* lamps = part.GetTransform().Find("Scenery/lamps");
        return lamps ? lamps->GetObject().GetComponent<Engine::MeshFilter>()->SharedMesh() : nullptr;
    };
    const std::vector<Engine::Object*> parts = PartsOf(built);
    ASSERT_EQ(parts.size(), 2u);
    const Engine::MeshPtr first = lampsOf(*parts[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(lampsOf(*parts[1]), first);
    Engine::Transform* second = parts[1]->GetTransform().Find("Scenery/lamps");
    const float partZ = parts[1]->GetTransform().Position().z;
    for (const Vector3& v : first->vertices) {
        const float z = second->TransformPoint(v).z;
        ASSERT_GE(z, partZ - 2.0f);
        ASSERT_LE(z, partZ + 62.0f);
    }

    Engine::Object* away = world.CreateObject("Away");
    away->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 500.0f));
    Engine::Object* made = world.Instantiate(*Source()("Test/Lamps"), away);
    ASSERT_NE(made, nullptr);
    const Engine::MeshPtr own = lampsOf(*made);
    ASSERT_TRUE(own);
    EXPECT_NE(own, first);
    Engine::Transform* ownLamps = made->GetTransform().Find("Scenery/lamps");
    for (const Vector3& v : own->vertices) {
        const float z = ownLamps->TransformPoint(v).z;
        ASSERT_GE(z, 498.0f);
        ASSERT_LE(z, 562.0f);
    }
}

TEST(SplineRoad, LaysALaneAndTwoKerbsAndBakesItsCollisionStrip)
{
    Engine::World world;
    Engine::Object* road = world.CreateObject("SplineRoad");
    auto& spline = road->AddComponent<Engine::Spline>();
    spline.SetPoints({Engine::SplinePoint(Vector3(0, 0, 0)), Engine::SplinePoint(Vector3(0, 0, 40))});
    road->AddComponent<Engine::MeshFilter>();
    auto& mesh = road->AddComponent<Engine::SplineBlockGenerator>();
    mesh.SetSpline(&spline);
    Engine::Object* strip = world.CreateObject("Collider", road);
    auto& path = strip->AddComponent<Engine::SplineSideStripGenerator>();
    path.SetSpline(&spline);
    strip->AddComponent<Engine::MeshFilter>();
    auto& collider = strip->AddComponent<Engine::MeshCollider>();

    road->AddComponent<SplineRoad>(20.0f); // builds and drops its generators when created
    world.FlushDestroyed();
    EXPECT_EQ(road->GetComponent<Engine::SplineBlockGenerator>(), nullptr);
    EXPECT_EQ(strip->GetComponent<Engine::SplineSideStripGenerator>(), nullptr);
    ASSERT_NE(collider.SharedMesh(), nullptr);
    EXPECT_FALSE(collider.SharedMesh()->vertices.empty());

    // The authoring layout (a road that does not bake itself on creation).
    Engine::Object* authoring = world.CreateObject("Authoring");
    auto& generator = authoring->AddComponent<Engine::SplineBlockGenerator>();
    generator.SetSpline(&spline);
    struct Probe : SplineRoad {
        using SplineRoad::SplineRoad;
        void Awake() override { }
    };
    auto& probe = authoring->AddComponent<Probe>(20.0f);
    probe.UpdateMesh();
    ASSERT_EQ(generator.ChannelCount(), 3);
    EXPECT_FLOAT_EQ(generator.GetChannel(0).minScale.x, 18.0f);
    EXPECT_FLOAT_EQ(generator.GetChannel(1).minOffset.x, 9.5f);
    EXPECT_FLOAT_EQ(generator.GetChannel(2).minOffset.x, -9.5f);
    EXPECT_FLOAT_EQ(generator.GetChannel(0).minOffset.y, -0.6f);
    EXPECT_EQ(generator.GetChannel(1).count, 30);
}

} // namespace
} // namespace CodeBase::Logic::Track
