#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using Engine::Testing::UiWorld;

namespace {

// A 600 x 800 vertical list view in the middle of a 540 x 960 window (scale
// 0.5) over 600 x 3000 content whose top starts at the view's top.
class ScrollView : public ::testing::Test {
protected:
    ScrollView()
    {
        Canvas& canvas = ui.MakeCanvas();
        Object& view = ui.MakeRect("View", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600.0f, 800.0f});
        view.AddComponent<Image>(); // catches the drags
        view.AddComponent<RectMask>();
        Object& content = ui.MakeRect("Content", view, {0.0f, 1.0f}, {1.0f, 1.0f}, {}, {0.0f, 3000.0f}, {0.5f, 1.0f});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetContent(content.GetComponent<RectTransform>());
        scroll->SetHorizontal(false);
        ui.Frame();
    }
    float ContentY() const { return scroll->ContentPosition().y; }

    UiWorld ui;
    ScrollRect* scroll = nullptr;
    const Vector2 centre{270.0f, 480.0f};
};

} // namespace

TEST_F(ScrollView, DragMovesContentWithTheFingerThenInertiaStops)
{
    // 100 pixels up = 200 canvas units, over 5 frames.
    ui.input.PointerDown(centre);
    ui.Frame();
    for (int i = 1; i <= 5; ++i) {
        ui.input.PointerMove(centre + Vector2{0.0f, 20.0f * static_cast<float>(i)});
        ui.Frame();
    }
    EXPECT_NEAR(ContentY(), 200.0f, 1e-3f) << "content follows the finger exactly inside its bounds";
    EXPECT_TRUE(scroll->Dragging());
    const float speedWhileDragging = scroll->Velocity().y;
    EXPECT_GT(speedWhileDragging, 1000.0f); // 40 units a frame at 60 fps = 2400 units/s, smoothed
    ui.input.PointerUp(centre + Vector2{0.0f, 100.0f});
    ui.Frame();
    EXPECT_FALSE(scroll->Dragging());

    // Coasting: it keeps going up, ever slower, and comes to rest.
    float previous = ContentY();
    float previousStep = Mathf::Infinity;
    int frames = 0;
    while (scroll->Velocity().y != 0.0f && frames < 600) {
        ui.Frame();
        const float step = ContentY() - previous;
        EXPECT_GE(step, 0.0f);
        EXPECT_LE(step, previousStep + 1e-3f);
        previousStep = step;
        previous = ContentY();
        ++frames;
    }
    EXPECT_LT(frames, 600) << "inertia never stopped";
    EXPECT_GT(ContentY(), 250.0f);
    const float rest = ContentY();
    ui.Frame(30);
    EXPECT_EQ(ContentY(), rest);
}

TEST_F(ScrollView, PulledPastTheEdgeItRubberBandsAndSpringsBack)
{
    // Pull the top of the content 200 pixels down (400 units past its edge).
    ui.Drag(centre, centre - Vector2{0.0f, 200.0f}, 8);
    const float stretched = ContentY();
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -400.0f) << "past the edge the content lags the finger";
    ui.Frame(120);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-2f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollView, ClampedContentStopsAtItsEdgeAndNormalisedPositionMaps)
{
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    ui.Drag(centre, centre - Vector2{0.0f, 200.0f}, 8);
    ui.Frame(10);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f); // top edge at the top

    scroll->SetVerticalNormalizedPosition(0.0f); // bottom edge at the bottom
    EXPECT_NEAR(ContentY(), 3000.0f - 800.0f, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 1100.0f, 1e-2f);
    Vector2 reported{-1.0f, -1.0f};
    Subscription subscription = scroll->OnValueChanged().Subscribe([&](Vector2 p) { reported = p; });
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(reported.y, 0.25f, 1e-4f);
}
