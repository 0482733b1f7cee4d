/*
 * Checks how anchored UI rectangles resolve into canvas units and window pixels. The tests build a
 * UiWorld, hang rectangles below a canvas through MakeRect, and compare the result with numbers
 * worked out from anchors, pivot and size delta. World corners are expected in window pixels,
 * while Size(), GetRect() and LocalPosition() are expected in canvas units, so pixel expectations
 * carry the scale factor.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

// Two opposite corners fix an axis-aligned rectangle: index 0 is the bottom-left one and index 2
// the top-right one.
void ExpectCorners(const RectTransform& rect, Vector2 bottomLeft, Vector2 topRight)
{
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, bottomLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, bottomLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, topRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, topRight.y, 1e-3f);
}

} // namespace

// The same layout on a 540 x 960 window (half the reference) and on a taller
// 1080 x 2340 phone: corner-anchored elements stick to their corners in
// pixels, stretched ones follow the window, and the canvas grows in height
// because it matches width.
TEST(RectTransformAnchoring, LayoutFollowsTheWindowAtTwoSizes)
{
    struct Case {
        int width, height;
        float scale;
        Vector2 canvasSize;
    };
    const Case cases[] = {{540, 960, 0.5f, {1080.0f, 1920.0f}}, {1080, 2340, 1.0f, {1080.0f, 2340.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        UiWorld ui(c.width, c.height);
        Canvas& canvas = ui.MakeCanvas();
        Object& root = *canvas.GetObject();
        // 200 x 100 button 40 units in from the top-right corner.
        auto& corner
            = *ui.MakeRect("Corner", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {200.0f, 100.0f}, {1.0f, 1.0f})
                   .GetComponent<RectTransform>();
        // A bar across the bottom with 20-unit insets, 150 high.
        auto& bar = *ui.MakeRect("Bar", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 20.0f}, {-40.0f, 150.0f}, {0.5f, 0.0f})
                         .GetComponent<RectTransform>();
        // A centred panel.
        auto& panel = *ui.MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 400.0f})
                           .GetComponent<RectTransform>();
        ui.Frame();

        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
        EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 1e-3f);
        EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 1e-3f);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), s = c.scale;
        // The pivot sits on the anchored corner, so the far edges lie 40 + 200 and 40 + 100 units
        // in. On the 540-wide window s is 0.5 and x runs from 420 to 520 pixels.
        ExpectCorners(corner, {w - 240.0f * s, h - 140.0f * s}, {w - 40.0f * s, h - 40.0f * s});
        ExpectCorners(bar, {20.0f * s, 20.0f * s}, {w - 20.0f * s, 170.0f * s});
        ExpectCorners(
            panel, {w * 0.5f - 300.0f * s, h * 0.5f - 200.0f * s}, {w * 0.5f + 300.0f * s, h * 0.5f + 200.0f * s});
        // With anchors spanning the full width, the size delta of -40 is added to the parent's
        // width: 1040 canvas units at both sizes, although that is only 520 pixels on the small
        // window.
        EXPECT_FLOAT_EQ(bar.Size().x, c.canvasSize.x - 40.0f);
    }
}

TEST(RectTransformAnchoring, MatchingHeightKeepsTheVerticalLayout)
{
    UiWorld ui(1080, 2340);
    Canvas& canvas = ui.MakeCanvas();
    canvas.SetMatchWidthOrHeight(1.0f);
    ui.Frame();
    // Matching height pins the canvas at 1920 units high, so the scale is 2340 / 1920 = 1.21875
    // and the width gives way instead.
    EXPECT_NEAR(canvas.Size().y, 1920.0f, 1e-3f);
    EXPECT_NEAR(canvas.ScaleFactor(), 2340.0f / 1920.0f, 1e-5f);
}

TEST(RectTransformAnchoring, ChildrenFollowWhenTheParentResizes)
{
    UiWorld ui;
    Canvas& canvas = ui.MakeCanvas();
    Object& panel = ui.MakeRect("Panel", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 200.0f});
    auto& fill
        = *ui.MakeRect("Fill", panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-20.0f, -20.0f}).GetComponent<RectTransform>();
    auto& right = *ui.MakeRect("Right", panel, {1.0f, 0.5f}, {1.0f, 0.5f}, {-10.0f, 0.0f}, {50.0f, 50.0f}, {1.0f, 0.5f})
                       .GetComponent<RectTransform>();
    // No frame runs between this call and the checks below, so the children must already reflect
    // the new parent size when they are read.
    panel.GetComponent<RectTransform>()->SetSizeDelta({800.0f, 300.0f});
    EXPECT_EQ(fill.Size(), (Vector2{780.0f, 280.0f}));
    // The pivot is on its own right edge: the parent's right edge is 400 from the centre, less the
    // 10-unit offset.
    EXPECT_NEAR(right.GetTransform().LocalPosition().x, 390.0f, 1e-4f);

    // Moved under another parent, it hangs from the new parent's rectangle at the next update.
    Object& other = ui.MakeRect("Other", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
    fill.GetTransform().SetParent(&other.GetTransform(), false);
    ui.Frame();
    EXPECT_EQ(fill.Size(), (Vector2{80.0f, 80.0f}));
}

TEST(RectTransformAnchoring, OffsetsAndEdgeInsets)
{
    UiWorld ui;
    Canvas& canvas = ui.MakeCanvas();
    Object& panel = ui.MakeRect("Panel", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 200.0f});
    auto& child
        = *ui.MakeRect("Child", panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {0.0f, 0.0f}).GetComponent<RectTransform>();
    child.SetOffsetMin({10.0f, 20.0f});
    child.SetOffsetMax({-30.0f, -40.0f});
    // The parent spans -200..200 by -100..100, so the offsets put the child at -190..170 by
    // -80..60. GetRect() is relative to the child's central pivot, hence -180 and -70 with a size
    // of 360 x 140.
    EXPECT_EQ(child.GetRect(), (Rect{-180.0f, -70.0f, 360.0f, 140.0f}));
    EXPECT_EQ(child.GetTransform().LocalPosition().x, -10.0f); // (10 - 30) / 2
    EXPECT_EQ(child.GetTransform().LocalPosition().y, -10.0f);

    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 25.0f, 50.0f);
    const auto corners = child.GetLocalCorners();
    // Local corners are measured from the pivot, so the local position is added to reach the
    // parent's space. Index 1 is the top-left corner.
    const float top = child.GetTransform().LocalPosition().y + corners[1].y;
    EXPECT_FLOAT_EQ(top, 100.0f - 25.0f); // parent's top edge is at +100
    EXPECT_FLOAT_EQ(child.Size().y, 50.0f);
}
