/*
 * Drives the steering control through a test UI world, mostly by feeding pointer events and frames
 * to the input manager, which passes them on to the control. The fixture wires one control to a
 * manager, a progress record and a car input, so a test can compare the angle shown with the
 * steering the car receives. Touch tests must call Activate before sliding; the wheel-mode test
 * calls the control directly, and the Show tests wait for the control to switch the input on
 * itself. Expected numbers rest on 160 dots per inch and 60 frames a second.
 */
#include "ui/SteeringWheelController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cars/SteeringInput.h"
#include "core/PlayerProgress.h"
#include "engine/input/InputState.h"
#include "engine/ui/testing/UiTesting.h"
#include "ui/PlayerInputManager.h"

namespace {

using CodeBase::UI::SteeringWheelController;

// A density other than the control's own default of 96, so a test passes only if the screen's
// value really reaches the control.
constexpr float Dpi = 160.0f;

// The control and the input manager sit on different objects, and BindSteering is what joins them.
class Steering : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.input.SetScreenDpi(Dpi);
        input = &ui.world.CreateObject("Managers")->AddComponent<PlayerInputManager>();
        Engine::Canvas& canvas = ui.MakeCanvas();
        Engine::Object& control = ui.MakeRect("Steering", *canvas.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {380, 380});
        hint = ui.world.CreateObject("Hint", canvas.GetObject());
        hint->SetActive(false);
        wheel = &control.AddComponent<SteeringWheelController>();
        // One object serves as the hint of both modes, so the checks on it hold whichever mode is
        // set.
        wheel->SetLearning(hint, hint);
        wheel->Construct(progress);
        wheel->SetInput(&car);
        input->BindSteering(wheel);
        ui.Frame();
    }
    // Finger travel in inches of screen from a touch-down in the middle.
    void Slide(float inches)
    {
        // The touch-down gets a frame of its own before the move, because the angle is measured
        // from where the finger landed. Slide(-0.35f) moves 0.35 * 160 = 56 pixels, from x = 270
        // to 214.
        const Engine::Vector2 start{270.0f, 300.0f};
        ui.input.PointerDown(start);
        ui.Frame();
        ui.input.PointerMove({start.x + inches * Dpi, start.y});
        ui.Frame();
    }

    Engine::Testing::UiWorld ui{540, 960};
    CodeBase::Data::PlayerProgress progress;
    CodeBase::Cars::Core::SteeringInput car;
    // These point at things created through ui's world and are not owned here.
    PlayerInputManager* input = nullptr;
    SteeringWheelController* wheel = nullptr;
    Engine::Object* hint = nullptr;
};

struct SlideCase {
    float inches; // positive: to the right
    float angle;
    float steering;
};

// WithParamInterface adds only the parameter, so the fixture keeps Steering as its single test
// base and reuses its SetUp.
class SlideSteering : public Steering, public ::testing::WithParamInterface<SlideCase> { };

TEST_P(SlideSteering, TheAngleFollowsTheFingersTravelInInchesUpToFullLock)
{
    input->Activate();
    Slide(GetParam().inches);
    EXPECT_TRUE(input->IsPressed());
    EXPECT_NEAR(wheel->Angle(), GetParam().angle, 0.01f);
    EXPECT_NEAR(car.Current().Steering, GetParam().steering, 0.0005f);
}

// 0.35 inch gives 0.35 * 1.43 * 72 = 36.036 degrees, and 36.036 / 72 = 0.5005 of the steering with
// the sign turned round. The last two cases pass full lock, reached at 1 / 1.43 = 0.7 inch, and
// must be clamped.
INSTANTIATE_TEST_SUITE_P(Travel, SlideSteering,
    ::testing::Values(SlideCase{-0.35f, 36.036f, -0.5005f}, SlideCase{0.35f, -36.036f, 0.5005f},
        SlideCase{-1.0f, 72.0f, -1.0f}, SlideCase{2.0f, -72.0f, 1.0f}));

TEST_F(Steering, AReleasedControlSpringsBackAndSnapsToTheCentreOnThe43rdFrame)
{
    input->Activate();
    Slide(-1.0f);
    ui.input.PointerUp({0.0f, 300.0f});
    ui.Frame(); // the finger lifts: the first frame back
    for (int frame = 2; frame <= 42; ++frame)
        ui.Frame();
    EXPECT_GT(wheel->Angle(), 0.0f);
    // Each frame takes off 100 / 60 = 1.67 degrees, so 42 frames remove 70 of the 72 and leave 2.
    EXPECT_NEAR(wheel->Angle(), 72.0f - 42.0f * 100.0f / 60.0f, 0.01f);
    ui.Frame();
    // A plain 43rd step would still leave 0.33 degrees; the exact comparison demands that this
    // small rest is snapped to zero.
    EXPECT_EQ(wheel->Angle(), 0.0f);
    EXPECT_EQ(car.Current().Steering, 0.0f);
}

TEST_F(Steering, ANewTouchWhileReturningStartsFromTheCurrentAngle)
{
    input->Activate();
    Slide(-1.0f);
    ui.input.PointerUp({0.0f, 300.0f});
    ui.Frame(6);
    const float returning = wheel->Angle();
    ASSERT_LT(returning, 72.0f);
    Slide(0.1f);
    // Six frames bring 72 down to 62 degrees, and 0.1 inch to the right takes off 10.296, leaving
    // about 51.7. Restarting from zero would give -10.3 instead.
    EXPECT_NEAR(wheel->Angle(), returning - 0.1f * 1.43f * 72.0f, 0.01f);
}

TEST_F(Steering, ACancelledTouchReleasesTheSteering)
{
    input->Activate();
    Slide(-0.5f);
    const float held = wheel->Angle();
    ui.input.CancelPointer();
    ui.Frame();
    EXPECT_FALSE(input->IsPressed());
    EXPECT_LT(wheel->Angle(), held);
    // Half an inch held 51.48 degrees, which takes about 31 frames to unwind, so 60 more are
    // ample.
    ui.Frame(60);
    EXPECT_EQ(wheel->Angle(), 0.0f);
}

TEST_F(Steering, ADensityOfZeroNeverReachesTheSteering)
{
    input->Activate();
    ui.Frame(); // the screen's real density reaches the control
    // Process is called with a hand-made state here, since the test world would supply its own
    // density.
    Engine::InputState state;
    state.frame = 1;
    state.screenDpi = 0.0f;
    state.touches.push_back({0, {300.0f, 300.0f}, {}, {300.0f, 300.0f}, Engine::TouchPhase::Began});
    input->Process(state, 1.0f / 60.0f);
    state.touches[0] = {0, {300.0f - Dpi * 0.35f, 300.0f}, {}, {300.0f, 300.0f}, Engine::TouchPhase::Moved};
    input->Process(state, 1.0f / 60.0f);
    EXPECT_EQ(wheel->ScreenDpi(), Dpi);
    EXPECT_NEAR(car.Current().Steering, -0.5005f, 0.0005f);
    wheel->SetScreenDpi(std::numeric_limits<float>::quiet_NaN());
    wheel->SetScreenDpi(-5.0f);
    EXPECT_EQ(wheel->ScreenDpi(), Dpi);
}

TEST_F(Steering, TheWheelModeTurnsWithTheFingerAroundTheCentreButNotNearIt)
{
    wheel->SetControlsType(ControlsType::SteeringWheel);
    const Engine::Vector2 centre = wheel->WheelCentre();
    EXPECT_NEAR(centre.x, 270.0f, 0.5f);
    EXPECT_NEAR(centre.y, 480.0f, 0.5f);
    wheel->ControlStart({centre.x + 100.0f, centre.y}); // 90 degrees from up
    wheel->ControlUpdate({centre.x + 100.0f, centre.y - 100.0f}); // 135 degrees, right of the centre
    // The angle is the starting one minus the finger's clockwise turn: 0 - (135 - 90) = -45, and
    // 45 / 72 = 0.625 to the right.
    EXPECT_NEAR(wheel->Angle(), -45.0f, 0.01f);
    EXPECT_NEAR(car.Current().Steering, 0.625f, 0.0005f);
    // The finger is about 14.1 pixels from the centre, under the DeadRadius of 20.
    wheel->ControlUpdate({centre.x + 10.0f, centre.y - 10.0f}); // inside the dead circle: no turn
    EXPECT_NEAR(wheel->Angle(), -45.0f, 0.01f);
    wheel->ControlUpdate({centre.x + 100.0f, centre.y - 100.0f}); // out again at the same angle: no jump
    EXPECT_NEAR(wheel->Angle(), -45.0f, 0.01f);
}

TEST_F(Steering, ShowingGrowsTheControlThenSwitchesTheInputOnWithTheHintOnEarlyLevels)
{
    progress.LevelId = 5;
    wheel->Show();
    // Growing ends after 0.4 + 0.3 = 0.7 seconds, or 42 frames: frame 30 falls before that and
    // frame 50 after it.
    ui.Frame(30);
    EXPECT_FALSE(input->IsActive());
    ui.Frame(20);
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(hint->ActiveSelf());
    ui.input.PointerDown({270.0f, 300.0f});
    ui.Frame();
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(Steering, FromLevelSixTheHintNeverShows)
{
    progress.LevelId = 6;
    wheel->Show();
    ui.Frame(60);
    EXPECT_TRUE(input->IsActive());
    EXPECT_FALSE(hint->ActiveSelf());
}

} // namespace
