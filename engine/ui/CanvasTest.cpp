#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

class CanvasBuild : public ::testing::Test {
protected:
    CanvasBuild()
        : canvas(ui.MakeCanvas())
    {
    }
    // Alphas of the built mesh's vertices, sorted and without repeats.
    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const Color& c : canvas.BuiltMesh().colors)
            alphas.push_back(c.a);
        std::sort(alphas.begin(), alphas.end());
        alphas.erase(std::unique(alphas.begin(), alphas.end()), alphas.end());
        return alphas;
    }
    UiWorld ui;
    Canvas& canvas;
};

} // namespace

TEST_F(CanvasBuild, GroupAlphasMultiplyDownTheTree)
{
    Object& outer = ui.MakeRect("Outer", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f});
    Object& inner = ui.MakeRect("Inner", outer, {0.5f, 0.5f}, {0.5f, 0.5f});
    Image& image = inner.AddComponent<Image>();
    image.SetAlpha(0.8f);
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    ui.Frame();
    EXPECT_EQ(Alphas(), (std::vector<float>{0.8f * 0.25f}));

    innerGroup.SetIgnoreParentGroups(true);
    ui.Frame();
    EXPECT_EQ(Alphas(), (std::vector<float>{0.8f * 0.5f}));

    outerGroup.SetAlpha(1.0f);
    innerGroup.SetAlpha(0.0f); // fully transparent: nothing drawn, still there for layout
    ui.Frame();
    EXPECT_EQ(canvas.VertexCount(), 0);
    EXPECT_EQ(canvas.DrawnGraphics().size(), 1u);
}

TEST_F(CanvasBuild, MasksClipTheTrianglesToTheirRectangle)
{
    Object& viewport = ui.MakeRect("Viewport", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 200.0f});
    viewport.AddComponent<RectMask>();
    ui.MakeImage("Inside", viewport, {}, {100.0f, 100.0f});
    ui.MakeImage("Straddling", viewport, {150.0f, 0.0f}, {200.0f, 100.0f});
    ui.MakeImage("Outside", viewport, {500.0f, 0.0f}, {100.0f, 100.0f});
    ui.Frame();
    const auto drawnX = [&](float& minX, float& maxX) {
        const Mesh& mesh = canvas.BuiltMesh();
        minX = 1e9f, maxX = -1e9f;
        for (std::uint32_t index : mesh.GetTriangles(0)) {
            minX = std::min(minX, mesh.vertices[index].x);
            maxX = std::max(maxX, mesh.vertices[index].x);
        }
    };
    float minX, maxX;
    drawnX(minX, maxX);
    // Canvas-local units around the canvas centre: the mask spans -100..100.
    EXPECT_FLOAT_EQ(minX, -100.0f + 50.0f);
    EXPECT_FLOAT_EQ(maxX, 100.0f);
    EXPECT_EQ(canvas.DrawnGraphics().size(), 3u);

    // The mask moved: the clip follows without any graphic changing.
    viewport.GetComponent<RectTransform>()->SetAnchoredPosition({300.0f, 0.0f});
    ui.Frame();
    drawnX(minX, maxX);
    EXPECT_FLOAT_EQ(maxX, 400.0f);
}

TEST_F(CanvasBuild, NestedCanvasWithOwnSortingDrawsOverItsParent)
{
    ui.MakeImage("Background", *canvas.GetObject(), {}, {400.0f, 400.0f});
    Object& popupObject = ui.MakeRect("Popup", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 200.0f});
    Canvas& popup = popupObject.AddComponent<Canvas>();
    popup.SetOverrideSorting(true);
    popup.SetSortingOrder(10);
    ui.MakeImage("Dialog", popupObject, {}, {200.0f, 200.0f});
    ui.Frame();
    EXPECT_EQ(canvas.DrawnGraphics().size(), 1u);
    EXPECT_EQ(popup.DrawnGraphics().size(), 1u);
    EXPECT_EQ(popup.ScaleFactor(), canvas.ScaleFactor());
    EXPECT_EQ(ui.ui->Raycast({270.0f, 480.0f})->Name(), "Dialog");
    popup.SetSortingOrder(-10);
    EXPECT_EQ(ui.ui->Raycast({270.0f, 480.0f})->Name(), "Background");
}

// A label over a car lives in the world: scene cameras draw it with the
// transparent objects, the UI camera does not, and pointer events ignore it.
TEST(WorldCanvas, DrawsForSceneCamerasOnly)
{
    UiWorld ui;
    ui.MakeCanvas("Hud"); // a screen canvas, so the UI camera exists
    Object* label = ui.world.CreateObject("Place Label");
    Canvas& canvas = label->AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
    label->GetComponent<RectTransform>()->SetSizeDelta({200.0f, 100.0f});
    label->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    label->GetTransform().SetPosition({0.0f, 2.0f, 10.0f});
    label->AddComponent<Image>();
    Object* eye = ui.world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    ui.Frame(2);

    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.BatchCount(), 1);
    auto& backend = static_cast<NullRenderer&>(ui.world.GetSubsystem<RenderSystem>()->Backend());
    const auto& draws = backend.LastFrameDraws();
    ASSERT_EQ(draws.size(), 1u); // drawn once, by the scene camera; the empty HUD draws nothing
    EXPECT_NEAR(draws.front().model.GetPosition().z, 10.0f, 1e-4f);
    EXPECT_EQ(ui.ui->Raycast({270.0f, 480.0f}), nullptr);
    EXPECT_EQ(ui.ui->OverlayCamera()->ClearFlags(), CameraClearFlags::DepthOnly);
}

// A headless game's canvas: nobody draws it, so it makes no triangles, yet the
// pointer still finds its graphics front-most first, masked ones only inside
// their mask, and a graphic changed later is seen again.
TEST(UndrawnCanvas, MakesNoTrianglesButThePointerStillFindsItsGraphics)
{
    UiWorld ui(540, 960, NullRenderer::Draws::Skipped);
    Canvas& canvas = ui.MakeCanvas();
    Image& back = ui.MakeImage("Back", *canvas.GetObject(), {}, {400.0f, 400.0f});
    Object& mask = ui.MakeRect("Mask", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
    mask.AddComponent<RectMask>();
    Image& masked = ui.MakeImage("Masked", mask, {}, {300.0f, 300.0f});
    ui.Frame();

    EXPECT_EQ(canvas.VertexCount(), 0);
    ASSERT_EQ(canvas.DrawnGraphics().size(), 2u);
    EXPECT_TRUE(canvas.DrawnGraphics()[1].clipped);
    const Vector2 centre{270.0f, 480.0f}; // middle of the 540 x 960 window
    EXPECT_EQ(ui.ui->Raycast(centre), masked.GetObject());
    // 50 pixels (100 units) right: inside the masked image but outside its mask.
    EXPECT_EQ(ui.ui->Raycast(centre + Vector2{50.0f, 0.0f}), back.GetObject());

    // Nothing changed: no rebuild each frame; a change: one.
    const std::uint64_t rebuilds = canvas.RebuildCount();
    ui.Frame(3);
    EXPECT_EQ(canvas.RebuildCount(), rebuilds);
    masked.SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    masked.GetObject()->SetActive(false);
    ui.Frame();
    EXPECT_EQ(canvas.RebuildCount(), rebuilds + 1);
    ASSERT_EQ(canvas.DrawnGraphics().size(), 1u);
    EXPECT_EQ(canvas.VertexCount(), 0);
}
