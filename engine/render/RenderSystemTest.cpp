// What the render system draws, in which order, seen through the null backend.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/World.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class NullScene : public ::testing::Test {
protected:
    NullScene()
        : system(RenderSystem::Install(world, std::make_unique<NullRenderer>(200, 100)))
        , backend(static_cast<NullRenderer&>(system.Backend()))
    {
        camera = world.CreateObject("Main Camera");
        camera->AddComponent<Camera>();
    }

    Object& Add(const char* name, Vector3 position, MaterialPtr material, MeshPtr mesh = MakeBox({1, 1, 1}))
    {
        Object* object = world.CreateObject(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<MeshFilter>(std::move(mesh));
        object->AddComponent<MeshRenderer>(std::move(material));
        return *object;
    }
    std::vector<std::string> DrawnMaterials() const
    {
        std::vector<std::string> names;
        for (const auto& draw : backend.LastFrameDraws())
            names.push_back(draw.material->name);
        return names;
    }

    World world;
    RenderSystem& system;
    NullRenderer& backend;
    Object* camera = nullptr;
};

using Names = std::vector<std::string>;

// Opaque first by sorting order; then transparent far to near whatever the
// order they were made in.
TEST_F(NullScene, OpaqueBeforeTransparentAndTransparentFarToNear)
{
    Add("glass near", {0, 0, 4}, MakeMaterial("Skyport/Transparent", "near"));
    Add("glass far", {0, 0, 12}, MakeMaterial("Skyport/Transparent", "far"));
    Add("wall late", {1, 0, 8}, MakeMaterial("Skyport/Lit", "late")).GetComponent<MeshRenderer>()->SetSortingOrder(5);
    Add("wall", {-1, 0, 8}, MakeMaterial("Skyport/Lit", "wall"));
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"wall", "late", "far", "near"}));
}

// Asked for, opaque draws go near to far within a queue and sorting order;
// queues and sorting orders still come first, and transparent ones still go
// far to near.
TEST_F(NullScene, OpaqueNearToFarWhenAskedWithinQueueAndSortingOrder)
{
    system.Settings().sortOpaqueNearToFar = true;
    Add("far", {0, 0, 30}, MakeMaterial("Skyport/Lit", "far"));
    Add("near", {0, 0, 5}, MakeMaterial("Skyport/Lit", "near"));
    Add("middle", {0, 0, 15}, MakeMaterial("Skyport/Lit", "middle"));
    Add("late near", {0, 0, 3}, MakeMaterial("Skyport/Lit", "late near")).GetComponent<MeshRenderer>()->SetSortingOrder(1);
    auto background = MakeMaterial("Skyport/Lit", "background");
    background->renderQueue = RenderQueue::Background;
    Add("background far", {0, 0, 40}, background);
    Add("glass near", {0, 0, 4}, MakeMaterial("Skyport/Transparent", "glass near"));
    Add("glass far", {0, 0, 20}, MakeMaterial("Skyport/Transparent", "glass far"));
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"background", "near", "middle", "far", "late near", "glass far", "glass near"}));

    system.Settings().sortOpaqueNearToFar = false;
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"background", "far", "near", "middle", "late near", "glass far", "glass near"}));
}

// A unit box's bounding sphere (1.73 m across) fills 1.5 / d of a 60 degree
// view's height at d metres: a renderer asking for a hundredth of the view is
// drawn nearer than 150 m only. Seen from inside, or without a limit, it is
// always drawn; an orthographic view's height is fixed.
TEST_F(NullScene, ARendererTooSmallOnScreenForItsLimitIsLeftOut)
{
    camera->GetComponent<Camera>()->SetFieldOfView(60.0f);
    const auto limited = [this](const char* name, Vector3 at, float share) {
        Add(name, at, MakeMaterial("Skyport/Lit", name)).GetComponent<MeshRenderer>()->SetMinScreenHeight(share);
    };
    limited("near", {0, 0, 140}, 0.01f);
    limited("far", {0, 0, 160}, 0.01f);
    limited("around the camera", {0, 0, 0.5f}, 0.9f);
    Add("far without a limit", {0, 0, 160}, MakeMaterial("Skyport/Lit", "unlimited"));
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"near", "around the camera", "unlimited"}));

    Camera& lens = *camera->GetComponent<Camera>();
    lens.SetOrthographic(true);
    lens.SetOrthographicSize(5.0f); // 10 m tall: the box is 0.173 of it wherever it stands
    world.Destroy(world.FindObject("around the camera"));
    limited("big enough", {0, 0, 500}, 0.17f);
    limited("too small", {0, 0, 500}, 0.18f);
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"near", "far", "unlimited", "big enough"}));
}

TEST_F(NullScene, OnlyWhatTheCameraCanSeeIsDrawn)
{
    Add("ahead", {0, 0, 10}, MakeMaterial("Skyport/Lit", "ahead"));
    Add("behind", {0, 0, -10}, MakeMaterial("Skyport/Lit", "behind"));
    Add("beyond far plane", {0, 0, 2000}, MakeMaterial("Skyport/Lit", "beyond"));
    Add("far to the side", {300, 0, 10}, MakeMaterial("Skyport/Lit", "side"));
    Add("on layer 3", {0, 1, 10}, MakeMaterial("Skyport/Lit", "layer3")).SetLayer(3);
    // A builder that never recalculated its bounds is still drawn: culling
    // measures the vertices itself.
    auto stale = MakeBox({1, 1, 1});
    stale->bounds = Bounds{};
    Add("stale bounds", {0, 0, 6}, MakeMaterial("Skyport/Lit", "stale"), stale);
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"ahead", "layer3", "stale"}));

    camera->GetComponent<Camera>()->SetCullingMask(~(1u << 3));
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"ahead", "stale"}));
}

TEST_F(NullScene, DisabledInactiveAndDestroyedRenderersAreNotDrawn)
{
    Object& a = Add("a", {0, 0, 5}, MakeMaterial("Skyport/Lit", "a"));
    Object& b = Add("b", {0, 0, 6}, MakeMaterial("Skyport/Lit", "b"));
    Object& c = Add("c", {0, 0, 7}, MakeMaterial("Skyport/Lit", "c"));
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials().size(), 3u);

    a.GetComponent<MeshRenderer>()->SetEnabled(false);
    b.SetActive(false);
    world.Destroy(&c);
    world.RunFrames(1);
    EXPECT_TRUE(DrawnMaterials().empty());

    a.GetComponent<MeshRenderer>()->SetEnabled(true);
    b.SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"a", "b"}));
}

// A mesh edited by hand into a broken state (an index past its vertices) is
// skipped with a log line; everything else still draws.
TEST_F(NullScene, BrokenMeshIsSkippedAndLogged)
{
    auto broken = MakeBox({1, 1, 1});
    broken->vertices.resize(4);
    broken->MarkModified();
    broken->name = "Broken";
    Add("broken", {0, 0, 5}, MakeMaterial("Skyport/Lit", "broken"), broken);
    Add("fine", {0, 0, 6}, MakeMaterial("Skyport/Lit", "fine"));
    LogCapture log;
    world.RunFrames(2);
    EXPECT_EQ(DrawnMaterials(), (Names{"fine"}));
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_EQ(log.Text().find("Broken"), log.Text().rfind("Broken")) << "logged once, not every frame";
}

TEST_F(NullScene, SubMeshesDrawWithTheirSlotsMaterial)
{
    auto mesh = MakeBox({1, 1, 1});
    auto all = mesh->GetTriangles(0);
    mesh->SetTriangles({all.begin(), all.begin() + 6}, 0);
    mesh->SetTriangles({all.begin() + 6, all.end()}, 1);
    mesh->SetSubMeshCount(3); // a third, empty sub-mesh
    Object& object = Add("parts", {0, 0, 5}, nullptr, mesh);
    object.GetComponent<MeshRenderer>()->SetSharedMaterials({MakeMaterial("Skyport/Lit", "deck"), nullptr,
        MakeMaterial("Skyport/Lit", "empty"), MakeMaterial("Skyport/Lit", "no sub-mesh")});
    world.RunFrames(1);
    EXPECT_EQ(DrawnMaterials(), (Names{"deck"}))
        << "an empty slot, an empty sub-mesh and a slot past them draw nothing";
    EXPECT_EQ(backend.LastFrame().triangles, 2u);
}

TEST_F(NullScene, MainCameraPrefersTheTagAndEveryCameraDraws)
{
    Object* second = world.CreateObject("Second");
    auto& other = second->AddComponent<Camera>();
    EXPECT_EQ(system.MainCamera(), camera->GetComponent<Camera>());
    second->SetTag("MainCamera");
    EXPECT_EQ(system.MainCamera(), &other);

    other.SetBackgroundColor(Color::Red());
    other.SetDepth(1.0f); // drawn last
    Add("box", {0, 0, 5}, MakeMaterial("Skyport/Lit", "box"));
    world.RunFrames(1);
    EXPECT_EQ(backend.LastFrame().views, 2);
    EXPECT_EQ(backend.LastFrame().drawCalls, 2);
    EXPECT_EQ(backend.LastView().background, Color::Red());

    second->SetActive(false);
    camera->SetActive(false);
    world.RunFrames(1);
    EXPECT_EQ(system.MainCamera(), nullptr);
    EXPECT_EQ(backend.LastFrame().drawCalls, 0);
    EXPECT_EQ(backend.LastFrame().views, 1) << "without a camera the frame is still cleared";
}

TEST_F(NullScene, HeadlessScreenshotFailsInsteadOfWritingABlankImage)
{
    LogCapture log;
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/skyport-never-written.png"));
    EXPECT_TRUE(log.Contains("null renderer"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/skyport-never-written.png"));
}

TEST(CameraMath, ProjectionKeepsLeftHandedSidesAndDepth)
{
    World world;
    Object* object = world.CreateObject("Camera");
    auto& camera = object->AddComponent<Camera>();
    camera.SetClipPlanes(1.0f, 100.0f);
    object->GetTransform().SetPosition({0, 0, -10});
    struct Case {
        Vector3 world;
        float x, y;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.5f, 0.5f}, // straight ahead: centre
        {{3, 0, 0}, 1.0f, 0.5f}, // right of the camera: right half (x > 0.5)
        {{0, 3, 0}, 0.5f, 1.0f}, // above: upper half
    };
    for (const Case& c : cases) {
        const Vector3 v = camera.WorldToViewportPoint(c.world, 1.0f);
        if (c.x == 0.5f)
            EXPECT_NEAR(v.x, 0.5f, 1e-5f);
        else
            EXPECT_GT(v.x, 0.5f);
        if (c.y == 0.5f)
            EXPECT_NEAR(v.y, 0.5f, 1e-5f);
        else
            EXPECT_GT(v.y, 0.5f);
        EXPECT_NEAR(v.z, 10.0f, 1e-4f);
    }
    // Near and far planes land on GL's -1 and +1.
    const Matrix4x4 p = Camera::PerspectiveMatrix(60.0f, 1.0f, 1.0f, 100.0f);
    const Vector4 nearPoint = p * Vector4(0, 0, 1, 1);
    const Vector4 farPoint = p * Vector4(0, 0, 100, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
}

} // namespace

// Scenery that culls on the processor hears of every camera before its
// renderers are collected, and a callback that removes itself mid-walk is
// not called again.
TEST_F(NullScene, BeforeCullCallbacksRunPerCameraBeforeCollection)
{
    Object* second = world.CreateObject("Mirror Camera");
    second->AddComponent<Camera>().SetDepth(1.0f);
    Object& box = Add("box", {0, 0, 5}, MakeMaterial("Skyport/Lit", "box"));
    std::vector<std::string> heard;
    int once = 0;
    system.AddBeforeCull([&](Camera& seen, const RenderContext& context) {
        heard.push_back(seen.GetObject()->Name());
        EXPECT_EQ(context.camera, &seen);
        // Hiding the box here keeps it out of this very camera's draws.
        box.SetActive(false);
    });
    once = system.AddBeforeCull([&](Camera&, const RenderContext&) {
        heard.push_back("once");
        system.RemoveBeforeCull(once);
    });
    world.RunFrames(1);
    EXPECT_EQ(heard, (Names{"Main Camera", "once", "Mirror Camera"}));
    EXPECT_TRUE(DrawnMaterials().empty());
    system.RemoveBeforeCull(once); // twice does nothing
}

// A headless game nobody watches: the same scene through a null backend that
// takes no draws walks no camera, calls no culling callback and records
// nothing, while its frames are still counted.
TEST(SkippedDraws, BackendThatWantsNoDrawsGetsOnlyItsFrames)
{
    World world;
    RenderSystem& system
        = RenderSystem::Install(world, std::make_unique<NullRenderer>(200, 100, NullRenderer::Draws::Skipped));
    auto& backend = static_cast<NullRenderer&>(system.Backend());
    EXPECT_FALSE(backend.WantsDraws());
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    Object* box = world.CreateObject("box");
    box->GetTransform().SetPosition({0, 0, 5});
    box->AddComponent<MeshFilter>(MakeBox({1, 1, 1}));
    box->AddComponent<MeshRenderer>(MakeMaterial("Skyport/Lit", "box"));
    int culls = 0;
    system.AddBeforeCull([&](Camera&, const RenderContext&) { ++culls; });

    world.RunFrames(3);
    EXPECT_EQ(culls, 0);
    EXPECT_EQ(backend.FrameCount(), 3u);
    EXPECT_EQ(backend.LastFrame().views, 0);
    EXPECT_EQ(backend.LastFrame().drawCalls, 0);
    EXPECT_TRUE(backend.LastFrameDraws().empty());
    EXPECT_TRUE(NullRenderer().WantsDraws());
}
