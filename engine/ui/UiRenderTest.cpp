#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace Engine;

namespace {

constexpr int Width = 360;
constexpr int Height = 640;

std::filesystem::path GoldenPath()
{
    return std::filesystem::path(SKYPORT_SOURCE_DIR) / "engine/ui/testdata/ui_panel.png";
}

// A white disc with a soft edge, for round gauges.
TexturePtr DiscTexture()
{
    auto texture = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            const float edge = std::clamp(32.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            texture->SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, edge});
        }
    texture->Apply();
    return texture;
}

// A 32 x 32 panel picture: a 6-pixel light rim round a darker middle.
TexturePtr PanelTexture()
{
    auto texture = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool rim = x < 6 || y < 6 || x >= 26 || y >= 26;
            texture->SetPixel(x, y, rim ? Color{0.85f, 0.9f, 1.0f, 1.0f} : Color{0.16f, 0.2f, 0.32f, 0.92f});
        }
    texture->Apply();
    return texture;
}

Text& AddLabel(Object& parent, const std::string& content, int size, Color color, Vector2 position, Vector2 box)
{
    World& world = parent.GetWorld();
    Object* object = world.CreateObject("Label", &parent);
    auto& rect = object->AddComponent<RectTransform>();
    rect.SetSizeDelta(box);
    rect.SetAnchoredPosition(position);
    Text& text = object->AddComponent<Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetText(content);
    return text;
}

// The panel of the golden image: a sliced frame, a button with a label, a
// half-filled radial gauge and a text in Russian and Japanese.
void BuildPanel(World& world, const SpriteAtlas& atlas)
{
    Object* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    Object* panel = world.CreateObject("Panel", root);
    panel->AddComponent<RectTransform>().SetSizeDelta({900.0f, 1300.0f});
    Image& frame = panel->AddComponent<Image>();
    frame.SetSprite(atlas, "Panel");
    frame.SetType(Image::Type::Sliced);

    Object* gauge = world.CreateObject("Gauge", panel);
    auto& gaugeRect = gauge->AddComponent<RectTransform>();
    gaugeRect.SetSizeDelta({360.0f, 360.0f});
    gaugeRect.SetAnchoredPosition({0.0f, 300.0f});
    Image& fill = gauge->AddComponent<Image>();
    fill.SetSprite(atlas, "Disc");
    fill.SetColor(Color{1.0f, 0.55f, 0.1f, 1.0f});
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Radial360);
    fill.SetFillOrigin(Image::FillOrigin::RadialTop);
    fill.SetFillAmount(0.5f);

    AddLabel(*panel, "Привет, гонщик!\nこんにちは、レーサー", 64, Color::White(), {0.0f, -120.0f}, {820.0f, 220.0f});

    Object* button = world.CreateObject("Button", panel);
    auto& buttonRect = button->AddComponent<RectTransform>();
    buttonRect.SetSizeDelta({520.0f, 160.0f});
    buttonRect.SetAnchoredPosition({0.0f, -450.0f});
    Image& face = button->AddComponent<Image>();
    face.SetColor(Color{0.2f, 0.75f, 0.35f, 1.0f});
    button->AddComponent<Button>();
    AddLabel(*button, "<b>PLAY</b>", 80, Color::White(), {}, {520.0f, 160.0f});
}

std::shared_ptr<SpriteAtlas> PanelAtlas()
{
    return SpriteAtlas::Pack(
        "Panels", {{"Panel", PanelTexture(), Vector4{8.0f, 8.0f, 8.0f, 8.0f}}, {"Disc", DiscTexture(), {}}});
}

} // namespace

// Headless, the same screen is drawn through the UI camera: the panel, gauge
// and button share the white-or-panel materials and text draws from the
// glyph atlas, in a handful of batches.
TEST(UiRendering, ScreenCanvasDrawsThroughTheUiCameraHeadless)
{
    Testing::UiWorld ui(Width, Height);
    auto atlas = PanelAtlas();
    BuildPanel(ui.world, *atlas);
    ui.Frame(2);
    Camera* camera = ui.ui->OverlayCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->CullingMask(), 1u << UiSystem::UiLayer);
    auto& backend = static_cast<NullRenderer&>(ui.world.GetSubsystem<RenderSystem>()->Backend());
    const auto& draws = backend.LastFrameDraws();
    Canvas* canvas = ui.world.FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(static_cast<int>(draws.size()), canvas->BatchCount());
    // Panel and gauge (one atlas), glyphs, white button, glyphs.
    EXPECT_EQ(canvas->BatchCount(), 4);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor); // no scene camera: it clears the frame

    // Nothing changed: the next frame reuses the mesh.
    const auto rebuilds = canvas->RebuildCount();
    ui.Frame(3);
    EXPECT_EQ(canvas->RebuildCount(), rebuilds);
}

TEST(UiRendering, SmallPanelMatchesTheGoldenImage)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    auto backend = Testing::OpenGl(Width, Height);
    if (!backend)
        GTEST_SKIP() << Testing::NoOpenGl();
    World world;
    GlRenderer* gl = backend.get();
    RenderSystem::Install(world, std::move(backend));
    // The UI over a scene camera's sky.
    Object* sky = world.CreateObject("Main Camera");
    sky->SetTag("MainCamera");
    sky->AddComponent<Camera>().SetBackgroundColor(Color{0.35f, 0.55f, 0.8f, 1.0f});
    auto atlas = PanelAtlas();
    BuildPanel(world, *atlas);
    world.RunFrames(2);
    const std::vector<std::uint8_t> frame = gl->ReadPixels();
    ASSERT_EQ(frame.size(), std::size_t(Width * Height * 4));

    Testing::ExpectMatchesGoldenImage(frame, Width, Height, GoldenPath(), {8, 0.002});
    Log::SetMinimumLevel(LogLevel::Info);
}
