/*
 * Puts Text components on a canvas inside a UiWorld and checks what a drawn label ends up with:
 * line count, fitted height, vertex colours and canvas rebuilds. Each test makes one label through
 * the fixture, runs a frame, changes one thing and reads the label again. A new width or font
 * region is checked after a second frame, a new alpha straight from the mesh.
 */
#include "engine/ui/Text.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

class Label : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = &ui.MakeCanvas();
        // One glyph stands for each face the tests draw with; skipping here also keeps the test
        // body from running.
        if (!ui.ui->DefaultFont()->HasCharacter(U'ü') || !ui.ui->DefaultFont()->HasCharacter(U'語'))
            GTEST_SKIP() << "Noto Sans / Noto Sans CJK are not installed";
    }
    Text& MakeLabel(const std::string& content, float width)
    {
        // Anchors and pivot all sit at the top centre, so a fitter that changes the 50 unit height
        // moves only the bottom edge.
        Object& object
            = ui.MakeRect("Label", *canvas->GetObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {width, 50.0f}, {0.5f, 1.0f});
        Text& text = object.AddComponent<Text>();
        text.SetFontSize(48);
        text.SetText(content);
        return text;
    }
    UiWorld ui;
    Canvas* canvas = nullptr;
};

} // namespace

// The label a screen shows wraps into the same lines that measuring the text
// with the label's own settings promised, and a fitter gives it their height.
TEST_F(Label, LongGermanLabelWrapsIntoTheMeasuredLineCount)
{
    const std::string german = "Willkommen zurück! Deine tägliche Belohnung wartet in der Garage auf dich.";
    Text& text = MakeLabel(german, 520.0f);
    text.GetObject()->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.Frame();

    TextGenerator measure;
    TextGenerationSettings settings = text.GetGenerationSettings(Vector2{520.0f, 0.0f});
    // Lets the count cover the whole text, whatever overflow mode the label itself uses.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.pixelsPerUnit = 0.0f;
    measure.Populate(german, settings);
    // With fewer than three lines the comparisons below would prove little about wrapping, so the
    // test stops here.
    ASSERT_GE(measure.LineCount(), 3);

    EXPECT_EQ(text.LineCount(), measure.LineCount());
    EXPECT_FALSE(text.CachedGenerator().Truncated());
    const float lineHeight = text.EffectiveFont()->Metrics(48.0f).lineHeight;
    EXPECT_NEAR(text.GetRectTransform()->Size().y, measure.LineCount() * lineHeight, 1e-2f);
    EXPECT_GT(text.PreferredWidth(), 520.0f);

    // Half as wide: more lines, and the fitter follows at the next frame.
    text.GetRectTransform()->SetSizeDelta({260.0f, text.GetRectTransform()->SizeDelta().y});
    ui.Frame();
    EXPECT_GT(text.LineCount(), measure.LineCount());
    EXPECT_NEAR(text.GetRectTransform()->Size().y, text.LineCount() * lineHeight, 1e-2f);
}

TEST_F(Label, FadingRecoloursWithoutLosingTagColours)
{
    Text& text = MakeLabel("Score <color=#FFCC00>+100</color>", 800.0f);
    text.SetColor(Color{0.2f, 0.4f, 0.6f, 1.0f});
    ui.Frame();
    const UiMesh& before = text.Mesh();
    ASSERT_FALSE(before.Empty());
    // No frame runs between this and the next Mesh() call, so the mesh must carry the new alpha by
    // itself.
    text.SetAlpha(0.5f);
    const UiMesh& after = text.Mesh();
    const UiVertex& plain = after.Vertices().front(); // "S"
    const UiVertex& tagged = after.Vertices().back(); // "0"
    EXPECT_EQ(plain.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // CC is 204, and 204 / 255 = 0.8; the tag keeps its own red, green and blue and takes only the
    // label's alpha.
    EXPECT_EQ(tagged.color, (Color{1.0f, 0.8f, 0.0f, 0.5f}));
}

TEST_F(Label, SwitchingTheCjkRegionRedrawsTheLabel)
{
    Text& text = MakeLabel("語", 200.0f);
    ui.Frame();
    const FontPtr font = text.EffectiveFont();
    const std::uint64_t version = font->Version();
    // Taken before the region changes, so the later comparison counts only rebuilds from then on.
    const std::uint64_t rebuilds = canvas->RebuildCount();
    font->SetCjkRegion(CjkRegion::SimplifiedChinese);
    EXPECT_NE(font->Version(), version);
    ui.Frame();
    EXPECT_GT(canvas->RebuildCount(), rebuilds);
    EXPECT_EQ(text.CachedGenerator().Quads().size(), 1u);
    EXPECT_EQ(text.CachedGenerator().Quads().front().texture, font->Atlas().Page(0));
    EXPECT_EQ(Font::RegionForLanguage("zh-tw"), CjkRegion::TraditionalChinese);
    EXPECT_EQ(Font::RegionForLanguage("zh-cn"), CjkRegion::SimplifiedChinese);
    EXPECT_EQ(Font::RegionForLanguage("ko"), CjkRegion::Korean);
    EXPECT_EQ(Font::RegionForLanguage("ja"), CjkRegion::Japanese);
    font->SetCjkRegion(CjkRegion::Japanese);
}
