// The trials' sky: seeded cloud fields and distant clouds, their culling and
// sorting, the relief ground's grid and blend, and the scenery's data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "track/RaceTrack.h"
#include "track/SubtractiveRandom.h"
#include "track/TrackFeatureTesting.h"
#include "track/TrackStartPosition.h"
#include "trials/CloudField.h"
#include "trials/CloudLayer.h"
#include "trials/CloudSpriteBuilder.h"
#include "trials/DistantClouds.h"
#include "trials/PillarObstacles.h"
#include "trials/RandomExtensions.h"
#include "trials/ReliefGround.h"
#include "trials/SkyEnvironment.h"
#include "trials/SkyEnvironmentTemplate.h"

namespace CodeBase::Logic::Trials {
namespace {

using Engine::Vector3;
using Track::SubtractiveRandom;

Engine::MaterialPtr CloudMaterial()
{
    return std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Cloud"), "Cloud");
}

// A camera at `eye` looking along +Z (square frame).
Engine::FrustumPlanes ForwardView(Vector3 eye = Vector3::Zero(), float fov = 90.0f)
{
    return Engine::CalculateFrustumPlanes(
        Engine::Camera::PerspectiveMatrix(fov, 1.0f, 0.5f, 10000.0f) * Engine::Matrix4x4::Translate(eye * -1.0f));
}

TEST(SkyRandom, RangeMapsTheUnitDrawInSinglePrecision)
{
    SubtractiveRandom a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        const double unit = b.NextRaw() * (1.0 / SubtractiveRandom::MBIG);
        const float expected = (120.0f - 40.0f) * static_cast<float>(unit) + 40.0f;
        EXPECT_EQ(RandomExtensions::Range(a, 40.0f, 120.0f), expected);
    }
    SubtractiveRandom c(3);
    for (int i = 0; i < 200; ++i) {
        const int below = RandomExtensions::Below(c, 8);
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 8);
    }
    EXPECT_EQ(RandomExtensions::Below(c, 0), 0);
}

class SkyWorld : public ::testing::Test {
protected:
    Engine::World world;
};

// Seed 7 with the defaults: 150 clouds, the first one as wide as 2.3 x the
// first Range(40, 120); two fields are vertex for vertex the same.
TEST_F(SkyWorld, ACloudFieldIsTheSameForTheSameSeed)
{
    auto& first = world.CreateObject("A")->AddComponent<CloudField>(CloudField::Settings{}, CloudMaterial());
    auto& second = world.CreateObject("B")->AddComponent<CloudField>(CloudField::Settings{}, CloudMaterial());
    ASSERT_NE(first.Layer(), nullptr);
    const Engine::Mesh& a = *first.Layer()->GetMesh();
    const Engine::Mesh& b = *second.Layer()->GetMesh();
    EXPECT_EQ(a.vertices.size(), 600u);
    EXPECT_EQ(a.GetTriangles().size(), 900u);
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.uv, b.uv);
    EXPECT_EQ(a.uv2, b.uv2);
    EXPECT_EQ(a.GetTriangles(), b.GetTriangles());

    SubtractiveRandom generator(7);
    const float scale = RandomExtensions::Range(generator, 40.0f, 120.0f);
    EXPECT_FLOAT_EQ(a.uv2[0].x, -2.3f * scale / 2.0f);
    // Every cloud's top lies 15..260 m below the field and inside its tile.
    for (std::size_t v = 0; v < a.vertices.size(); v += 4) {
        const float top = a.vertices[v].y + a.uv2[v + 1].y;
        EXPECT_LE(top, -15.0f + 1e-3f);
        EXPECT_GE(top, -260.0f - 1e-3f);
        EXPECT_LE(std::abs(a.vertices[v].x), 900.0f);
        EXPECT_LE(std::abs(a.vertices[v].z), 900.0f);
    }
    EXPECT_EQ(first.Layer()->Properties().GetFloat("_FadeStart"), 630.0f);
    EXPECT_EQ(first.Layer()->Properties().GetFloat("_FadeEnd"), 855.0f);
    EXPECT_EQ(first.Layer()->Properties().GetFloat("_AreaSize"), 1800.0f);
}

TEST(CloudSpriteBuilder, QuadsCarryTheirCellCornersAndPivot)
{
    SpriteCloudStyle style; // 4 x 3 cells, 8 with clouds, 2.3 m per unit
    CloudSpriteBuilder builder(style);
    SubtractiveRandom generator(11);
    for (int i = 0; i < 40; ++i)
        builder.Add(generator, {0.0f, 100.0f, 0.0f}, 10.0f, 0.5f, 1.0f);
    const std::shared_ptr<Engine::Mesh> mesh = builder.Build();
    const float w = 23.0f, h = 11.5f;
    // Pivot 1 is the top edge: the centre sits half a height below.
    EXPECT_FLOAT_EQ(builder.Parts()[0].Center.y, 100.0f - h / 2.0f);
    EXPECT_FLOAT_EQ(builder.Parts()[0].Radius, std::sqrt(w * w + h * h) / 2.0f);
    EXPECT_EQ(mesh->uv2[0], (Engine::Vector2{-w / 2, -h / 2}));
    EXPECT_EQ(mesh->uv2[2], (Engine::Vector2{w / 2, h / 2}));
    bool mirrored = false, plain = false;
    for (std::size_t q = 0; q < 40; ++q) {
        const Engine::Vector2 a = mesh->uv[q * 4], c = mesh->uv[q * 4 + 2];
        const float width = c.x - a.x;
        EXPECT_NEAR(std::abs(width), 0.25f, 1e-6f);
        EXPECT_NEAR(c.y - a.y, 1.0f / 3.0f, 1e-6f);
        // Cells 0..7 are the top two rows.
        EXPECT_GE(a.y, 1.0f / 3.0f - 1e-6f);
        (width < 0 ? mirrored : plain) = true;
    }
    EXPECT_TRUE(mirrored && plain);
    // The bounds reach a cloud's radius past every vertex.
    EXPECT_NEAR(mesh->bounds.Size().y, 2.0f * builder.MaxRadius(), 1e-3f);
}

TEST(CloudSpriteBuilder, ManyCloudsSwitchToThirtyTwoBitIndices)
{
    CloudSpriteBuilder builder(SpriteCloudStyle{});
    SubtractiveRandom generator(1);
    for (int i = 0; i < 16385; ++i) // 65540 vertices
        builder.Add(generator, {static_cast<float>(i), 0.0f, 0.0f}, 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(builder.Build()->GetIndexFormat(), Engine::IndexFormat::UInt32);
}

// Clouds repeat around the camera: one 1000 m east in tile coordinates is
// seen 800 m west; the fade end is exclusive; the list is sorted far to near.
TEST(CloudVisibility, WrapsAroundTheCameraCullsAtTheFadeEndAndSortsFarFirst)
{
    std::vector<CloudPart> parts{
        {{1000.0f, 0.0f, 300.0f}, 10.0f, 0, 6}, // wraps to x = -800
        {{0.0f, 0.0f, 855.0f}, 10.0f, 6, 6}, // exactly at the fade end
        {{0.0f, 0.0f, -300.0f}, 10.0f, 12, 6}, // behind the camera
        {{50.0f, 0.0f, 200.0f}, 10.0f, 18, 6},
        {{-40.0f, 0.0f, 600.0f}, 10.0f, 24, 6},
    };
    CloudVisibility visibility(parts);
    visibility.SetFadeEnd(855.0f);
    visibility.SetAreaSize(1800.0f);
    const Engine::Matrix4x4 identity = Engine::Matrix4x4::Identity();
    const Vector3 eye{0.0f, 0.0f, 0.0f};
    const Engine::FrustumPlanes wide = ForwardView(eye, 170.0f);
    EXPECT_TRUE(visibility.Refresh(identity, wide, eye));
    EXPECT_EQ(visibility.WorldCenter(0, identity, eye).x, -800.0f);
    EXPECT_EQ(visibility.Visible(), (std::vector<int>{0, 4, 3}));
    EXPECT_FALSE(visibility.Refresh(identity, wide, eye));

    // Drifting 200 m east and 100 m south brings the first cloud to x = -600
    // and the one at the fade end inside the ring, now the farthest.
    visibility.SetDrift({200.0f, -100.0f});
    EXPECT_TRUE(visibility.Refresh(identity, wide, eye));
    EXPECT_EQ(visibility.WorldCenter(0, identity, eye).x, -600.0f);
    EXPECT_EQ(visibility.Visible(), (std::vector<int>{1, 0, 4, 3}));
}

// A render that changes neither the visible set nor its order writes no index list.
TEST_F(SkyWorld, ALayerRewritesItsIndicesOnlyWhenTheViewChanges)
{
    CloudSpriteBuilder builder(SpriteCloudStyle{});
    SubtractiveRandom generator(5);
    builder.Add(generator, {0.0f, 0.0f, 100.0f}, 10.0f, 1.0f, 0.5f);
    builder.Add(generator, {0.0f, 0.0f, 300.0f}, 10.0f, 1.0f, 0.5f);
    builder.Add(generator, {0.0f, 0.0f, -300.0f}, 10.0f, 1.0f, 0.5f);
    CloudLayer layer(*world.CreateObject("Sky"), builder, CloudMaterial());
    layer.SetFade(3000.0f, 4000.0f);
    layer.Cull(ForwardView(), Vector3::Zero());
    EXPECT_EQ(layer.IndexRewrites(), 1);
    // Far first: the cloud at 300 m, then the one at 100 m; the one behind is left out.
    const std::vector<std::uint32_t> expected{4, 5, 6, 4, 6, 7, 0, 1, 2, 0, 2, 3};
    EXPECT_EQ(layer.GetMesh()->GetTriangles(), expected);
    layer.Cull(ForwardView(), Vector3::Zero());
    EXPECT_EQ(layer.IndexRewrites(), 1);
    const Vector3 ahead{0.0f, 0.0f, 400.0f}; // now both are behind
    layer.Cull(ForwardView(ahead), ahead);
    EXPECT_EQ(layer.IndexRewrites(), 2);
    EXPECT_TRUE(layer.GetMesh()->GetTriangles().empty());
    layer.Dispose();
    EXPECT_EQ(layer.LayerObject(), nullptr);
}

TEST(PillarObstacles, TakeTheFirstSixtyFourAndZeroTheRest)
{
    std::vector<Engine::Vector4> lines, sizes;
    for (int i = 0; i < 70; ++i) {
        lines.emplace_back(static_cast<float>(i), 0.0f, 0.0f, 0.0f);
        sizes.emplace_back(2.75f, 100.0f, -536.0f, 0.0f);
    }
    const PillarObstacles obstacles(lines, sizes);
    EXPECT_EQ(obstacles.Count(), 64);
    EXPECT_EQ(obstacles.Lines()[63].x, 63.0f);
    Engine::MaterialPropertyBlock block;
    obstacles.WriteTo(block);
    EXPECT_EQ(block.GetFloat("_PillarCount"), 64.0f);
    EXPECT_EQ(block.GetVectorArray("_PillarSizes").size(), 64u);
    PillarObstacles none;
    none.WriteTo(block);
    EXPECT_EQ(block.GetFloat("_PillarCount"), 0.0f);
    EXPECT_EQ(block.GetVectorArray("_PillarLines")[0].x, 0.0f);
}

// A track of `metres` straight ahead from the origin, with a container.
class SkyTrack : public SkyWorld {
protected:
    Track::RaceTrack MakeTrack(float metres)
    {
        Track::PartPath& part = Track::Testing::MakeRoadPart(world, "Road", {Track::Testing::Straight(metres)});
        container = world.CreateObject("Track");
        part.GetObject()->GetTransform().SetParent(&container->GetTransform());
        auto path = std::make_shared<Track::TrackPath>(Track::Testing::MakeTrackPath({&part}));
        return Track::RaceTrack(container->GetHandle(), path,
            std::make_shared<Track::TrackStartPosition>(path, Vector3::Zero(), 1),
            Vector3{0.0f, 0.0f, metres}, Track::TrackOptions{});
    }
    Engine::Object* container = nullptr;
};

// Every distant cloud keeps its scale plus the clearance from every track
// sample; clouds without a clear spot are left out.
TEST_F(SkyTrack, DistantCloudsKeepTheirClearanceFromTheTrack)
{
    const Track::RaceTrack track = MakeTrack(2000.0f);
    DistantClouds::Settings settings;
    auto& clouds = world.CreateObject("Distant")->AddComponent<DistantClouds>(settings, CloudMaterial());
    clouds.Build(track);
    ASSERT_NE(clouds.Layer(), nullptr);
    const auto& mesh = *clouds.Layer()->GetMesh();
    const std::size_t count = mesh.vertices.size() / 4;
    EXPECT_GT(count, 20u);
    EXPECT_LE(count, 60u);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 centre = mesh.vertices[i * 4];
        const float width = mesh.uv2[i * 4 + 2].x * 2.0f;
        const float scale = width / settings.Style.Size;
        // The track runs along x = 0 from z = 0 to 2000.
        const float dz = centre.z < 0.0f ? centre.z : (centre.z > 2000.0f ? centre.z - 2000.0f : 0.0f);
        EXPECT_GT(std::sqrt(centre.x * centre.x + dz * dz), scale + settings.Clearance - 1.0f) << i;
        EXPECT_LE(std::abs(centre.y), 60.0f + 1e-3f);
    }
    // A second build replaces the first layer.
    clouds.Build(track);
    world.FlushDestroyed();
    EXPECT_EQ(container->GetTransform().ChildCount(), 2u); // the road part and one layer
    // With a huge clearance no spot is ever clear: no clouds at all, and no crash.
    settings.Clearance = 1e6f;
    auto& none = world.CreateObject("None")->AddComponent<DistantClouds>(settings, CloudMaterial());
    none.Build(track);
    EXPECT_TRUE(none.Layer()->GetMesh()->vertices.empty());
}

TEST(ReliefGround, AxisHasACoreAndFifteenGrowingRingsEachSide)
{
    ReliefGround ground(ReliefGround::Settings{}, nullptr);
    const std::vector<float> axis = ground.BuildAxis(0.0f, 2000.0f);
    ASSERT_EQ(axis.size(), 98u); // 15 + 68 + 15
    EXPECT_FLOAT_EQ(axis[15], -1000.0f);
    EXPECT_FLOAT_EQ(axis[82], 3000.0f);
    EXPECT_FLOAT_EQ(axis[14], -1072.0f);
    EXPECT_FLOAT_EQ(axis[13], -1158.4f);
    EXPECT_NEAR(axis.front(), -6187.0f, 5.0f);
    EXPECT_NEAR(axis.back(), 8187.0f, 5.0f);
    EXPECT_TRUE(std::is_sorted(axis.begin(), axis.end()));
}

TEST(ReliefMap, WeightsBlendAroundTheThresholdsAndAddUpToOne)
{
    const ReliefMap map;
    struct Case {
        float mask;
        float suburb, farms, hills;
    };
    const Case pure[] = {{0.1f, 1, 0, 0}, {0.28f, 1, 0, 0}, {0.45f, 0, 1, 0}, {0.53f, 0, 1, 0}, {0.7f, 0, 0, 1}};
    for (const Case& c : pure) {
        const ReliefMap::Weights w = map.WeightsFor(c.mask);
        EXPECT_FLOAT_EQ(w.Suburb, c.suburb) << c.mask;
        EXPECT_FLOAT_EQ(w.Farms, c.farms) << c.mask;
        EXPECT_FLOAT_EQ(w.Hills, c.hills) << c.mask;
    }
    for (float m = 0.0f; m <= 1.0f; m += 0.01f) {
        const ReliefMap::Weights w = map.WeightsFor(m);
        EXPECT_NEAR(w.Suburb + w.Farms + w.Hills, 1.0f, 1e-5f) << m;
    }
    const ReliefMap::Weights middle = map.WeightsFor(0.35f);
    EXPECT_NEAR(middle.Suburb, 0.5f, 1e-5f);
}

// Heights stay within half the relief around the level; the shade spans 0..1.
TEST_F(SkyTrack, TheGroundLiesBelowTheFinishAndIsRebuiltOncePerTrack)
{
    const Track::RaceTrack track = MakeTrack(600.0f);
    ReliefGround::Settings settings;
    auto noise = std::make_shared<Engine::Texture>(2, 1);
    noise->SetPixel(0, 0, Engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    noise->SetPixel(1, 0, Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    noise->Apply();
    settings.Map.Mask = noise;
    settings.Map.Suburb.Height = settings.Map.Farms.Height = settings.Map.Hills.Height = noise;
    auto& ground = world.CreateObject("Ground")->AddComponent<ReliefGround>(settings, nullptr);
    ground.Build(track);
    ASSERT_NE(ground.GetMesh(), nullptr);
    float lowest = 1e9f, highest = -1e9f, darkest = 1.0f, brightest = 0.0f;
    for (std::size_t i = 0; i < ground.GetMesh()->vertices.size(); ++i) {
        lowest = std::min(lowest, ground.GetMesh()->vertices[i].y);
        highest = std::max(highest, ground.GetMesh()->vertices[i].y);
        darkest = std::min(darkest, ground.GetMesh()->colors[i].a);
        brightest = std::max(brightest, ground.GetMesh()->colors[i].a);
    }
    EXPECT_GE(lowest, -350.0f - 20.0f - 1e-3f);
    EXPECT_LE(highest, -350.0f + 20.0f + 1e-3f);
    EXPECT_LT(darkest, 0.05f);
    EXPECT_GT(brightest, 0.95f);
    ground.Build(track);
    world.FlushDestroyed();
    int grounds = 0;
    for (std::size_t i = 0; i < container->GetTransform().ChildCount(); ++i)
        grounds += container->GetTransform().GetChild(i)->GetObject().Name() == ReliefGround::GroundName;
    EXPECT_EQ(grounds, 1);
}

TEST(SkyEnvironmentTemplate, ReadsItsFieldsAndKeepsDefaultsForTheRest)
{
    Engine::LogCapture log;
    const SkyEnvironmentData data = SkyEnvironmentTemplate::Read("Test/Sky", R"({
        "kind": "sky",
        "cloudStyle": {"size": 3.0},
        "cloudFields": [{"seed": 9, "count": 20}, {"areaSize": 900}],
        "distantClouds": {"clearance": 100},
        "grounds": [],
        "colour": "#fff"
    })");
    ASSERT_EQ(data.Fields.size(), 2u);
    EXPECT_EQ(data.Fields[0].Settings.Seed, 9);
    EXPECT_EQ(data.Fields[0].Settings.Count, 20);
    EXPECT_EQ(data.Fields[1].Settings.Count, 150);
    EXPECT_EQ(data.Fields[1].Settings.AreaSize, 900.0f);
    EXPECT_EQ(data.Fields[1].Settings.Style.Size, 3.0f);
    EXPECT_EQ(data.Distant.Clearance, 100.0f);
    EXPECT_EQ(data.Distant.Style.Size, 3.0f);
    EXPECT_TRUE(data.Grounds.empty());
    EXPECT_NE(log.Text().find("colour"), std::string::npos);
}

// The shipped scenery builds its layers, follows the camera and sorts its
// clouds before the main camera renders.
TEST_F(SkyTrack, TheShippedSkyFollowsTheCameraAndCullsBeforeEachRender)
{
    Engine::RenderSystem::Install(world, std::make_unique<Engine::NullRenderer>(90, 160));
    Engine::Object* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    eye->GetTransform().SetPosition({10.0f, 40.0f, -20.0f});
    const Track::RaceTrack track = MakeTrack(800.0f);

    const SkyEnvironmentData data = SkyEnvironmentTemplate::Read("Sky", R"({"kind": "sky"})");
    SkyEnvironmentTemplate scenery("Sky", data);
    Engine::Object* root = world.Instantiate(scenery);
    auto* sky = root->GetComponent<SkyEnvironment>();
    ASSERT_NE(sky, nullptr);
    sky->Initialize(track, 1, {});
    EXPECT_EQ(sky->BaseHeight(), 0.0f);
    EXPECT_EQ(root->GetTransform().Position(), (Vector3{10.0f, 0.0f, -20.0f}));
    EXPECT_EQ(eye->GetComponent<Engine::Camera>()->SceneryViewDistance(), SkyEnvironment::ViewDistance);
    world.RunFrames(1);
    auto* field = root->GetComponentInChildren<CloudField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Layer()->IndexRewrites(), 1);
    EXPECT_LT(field->Layer()->Visibility().Visible().size(), 150u);
    world.Destroy(root);
    world.FlushDestroyed();
    EXPECT_EQ(eye->GetComponent<Engine::Camera>()->SceneryViewDistance(), 0.0f);
}

} // namespace
} // namespace CodeBase::Logic::Trials
