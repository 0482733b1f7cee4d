/*
 * Checks the double-tap counting by itself with made-up times, then the reverse toggle as a whole
 * on a canvas. The fixture builds a steering object and a tap area, wires both into the selector
 * and counts its Changed events. Taps go in through screen positions, so input, observer and
 * selector are exercised together.
 */
#include "ui/DriveDirectionSelector.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/testing/UiTesting.h"
#include "ui/AvailabilityObserver.h"
#include "ui/DoubleTapObserver.h"

namespace {

using namespace CodeBase::UI;

TEST(DoubleTap, OnlyTheSecondOfQuickTapsCallsBackAndAPauseStartsAgain)
{
    Engine::World world;
    auto& observer = world.CreateObject("Area")->AddComponent<DoubleTapObserver>();
    int calls = 0;
    observer.SetCallback([&] { ++calls; });
    // The gaps are 0.2 s, under the 0.35 s threshold, so the count runs 1, 2, 3 and the callback
    // fires once, at 2.
    observer.Tap(1.0);
    observer.Tap(1.2);
    observer.Tap(1.4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(observer.TapCount(), 3);
    // A gap of 0.6 s starts again at 1; the press at 2.3 follows after 0.3 s and makes the second
    // pair.
    observer.Tap(2.0);
    EXPECT_EQ(observer.TapCount(), 1);
    observer.Tap(2.3);
    EXPECT_EQ(calls, 2);
}

class ReverseToggle : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Canvas& canvas = ui.MakeCanvas();
        steering = &ui.MakeRect("Steering", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f});
        auto& available = steering->AddComponent<AvailabilityObserver>();
        Engine::Image& area = ui.MakeImage("Reverse", *canvas.GetObject(), {180.0f, -300.0f}, {160.0f, 160.0f});
        auto& doubleTap = area.GetObject()->AddComponent<DoubleTapObserver>();
        selector = &area.GetObject()->AddComponent<DriveDirectionSelector>();
        selector->SetSources(&available, &doubleTap);
        subscription = selector->Changed.Subscribe([this] { ++changes; });
    }
    void DoubleTap()
    {
        ui.Frame(); // laid out: the area's place on the screen is known
        const auto corners = selector->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their average is the centre.
        areaCentre = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        ui.Tap(areaCentre);
        ui.Tap(areaCentre);
    }

    Engine::Testing::UiWorld ui{540, 960};
    Engine::Object* steering = nullptr;
    DriveDirectionSelector* selector = nullptr;
    Engine::Subscription subscription;
    Engine::Vector2 areaCentre;
    int changes = 0;
};

TEST_F(ReverseToggle, ADoubleTapFlipsTheDirectionOnce)
{
    selector->Initialize(true);
    DoubleTap();
    EXPECT_FALSE(selector->IsForward());
    EXPECT_EQ(changes, 1);
    // SetForward raises Changed as well, hence the second change.
    selector->SetForward();
    EXPECT_TRUE(selector->IsForward());
    EXPECT_EQ(changes, 2);
}

TEST_F(ReverseToggle, WhileChangesAreNotAllowedATapChangesNothing)
{
    selector->Initialize(false);
    DoubleTap();
    EXPECT_TRUE(selector->IsForward());
    EXPECT_EQ(changes, 0);
}

TEST_F(ReverseToggle, TheToggleIsVisibleExactlyWhileTheSteeringIs)
{
    // The selector is never initialized here: its visibility follows the steering whether or not
    // changes are allowed.
    steering->SetActive(false);
    EXPECT_FALSE(selector->GetObject()->ActiveSelf());
    steering->SetActive(true);
    EXPECT_TRUE(selector->GetObject()->ActiveSelf());
}

} // namespace
