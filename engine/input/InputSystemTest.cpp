/*
 * Drives the input system with direct pointer calls, hand-built SDL events and a script, and
 * compares the state after each BeginFrame with what that frame should show. No window is created,
 * so screen sizes come from SetScreen or the defaults. The cases cover touch phases, several taps
 * inside one frame, cancelling, the Y flip, the other mouse buttons, rejected screen values and
 * scripted playback.
 */
#include "engine/input/InputSystem.h"

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// Turns "no touch this frame" into an empty optional, so a test can compare it directly instead of
// having GetTouch throw.
std::optional<Touch> FirstTouch(const InputSystem& input)
{
    if (input.State().TouchCount() == 0)
        return std::nullopt;
    return input.State().GetTouch(0);
}

TEST(InputSystem, TouchGoesThroughItsPhasesOnePerFrame)
{
    InputSystem input;
    struct Frame {
        std::function<void(InputSystem&)> events;
        std::optional<TouchPhase> phase; // empty: no touch this frame
        Vector2 position;
        Vector2 delta;
    };
    // Each row gives the events sent before a frame and the touch expected in it. The two moves in
    // one row collapse into the last: from (100, 200) to (80, 210) the delta is (-20, 10). The
    // lift at x 75 then adds its own -5.
    const Frame frames[] = {
        {[](InputSystem&) {}, std::nullopt, {}, {}},
        {[](InputSystem& i) {
             i.PointerDown({100, 200});
         },
            TouchPhase::Began, {100, 200}, {0, 0}},
        {[](InputSystem&) {}, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {[](InputSystem& i) {
             i.PointerMove({90, 200});
             i.PointerMove({80, 210});
         },
            TouchPhase::Moved, {80, 210}, {-20, 10}},
        {[](InputSystem& i) {
             i.PointerUp({75, 210});
         },
            TouchPhase::Ended, {75, 210}, {-5, 0}},
        {[](InputSystem&) {}, std::nullopt, {}, {}},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << n++);
        f.events(input);
        input.BeginFrame();
        const auto touch = FirstTouch(input);
        // This has to be an ASSERT: the checks below dereference both optionals, so a mismatch
        // must end the test here.
        ASSERT_EQ(touch.has_value(), f.phase.has_value());
        if (!touch)
            continue;
        EXPECT_EQ(touch->phase, *f.phase);
        EXPECT_EQ(touch->position, f.position);
        EXPECT_EQ(touch->deltaPosition, f.delta);
        // The start point stays at the press position through every phase, whatever the moves do.
        EXPECT_EQ(touch->startPosition, Vector2(100, 200));
        EXPECT_EQ(touch->fingerId, 0);
    }
}

TEST(InputSystem, APressAndReleaseInsideOneFrameAreBothSeen)
{
    InputSystem input;
    input.PointerDown({10, 10});
    input.PointerMove({30, 10});
    input.PointerUp({40, 10});
    input.PointerDown({50, 50}); // a second tap, still before the frame
    input.PointerUp({50, 50});

    // All five events are queued before the first frame. Frame 0 takes only the press; frame 1
    // takes the move and the release together, hence (40, 10) and no Moved phase; frames 2 and 3
    // take the second tap's press and release.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    const Vector2 positions[] = {{10, 10}, {40, 10}, {50, 50}, {50, 50}};
    for (int frame = 0; frame < 4; ++frame) {
        input.BeginFrame();
        ASSERT_EQ(input.State().TouchCount(), 1) << "frame " << frame;
        EXPECT_EQ(input.State().GetTouch(0).phase, expected[frame]) << "frame " << frame;
        EXPECT_EQ(input.State().GetTouch(0).position, positions[frame]) << "frame " << frame;
    }
    // The queue is empty and the last touch has ended, so a fifth frame shows nothing.
    input.BeginFrame();
    EXPECT_EQ(input.State().TouchCount(), 0);
}

TEST(InputSystem, ACancelledTouchIsReleased)
{
    InputSystem input;
    input.PointerDown({100, 100});
    input.BeginFrame();
    input.PointerMove({120, 100});
    input.BeginFrame();
    ASSERT_TRUE(input.State().GetMouseButton(0));

    // Cancelling also lets go of the mouse button, so the touch and the button flags are both
    // checked.
    input.CancelPointer(); // the window lost focus while the finger was down
    input.BeginFrame();
    ASSERT_EQ(input.State().TouchCount(), 1);
    EXPECT_EQ(input.State().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.State().GetTouch(0).Released());
    EXPECT_FALSE(input.State().GetMouseButton(0));
    EXPECT_TRUE(input.State().GetMouseButtonUp(0));

    input.BeginFrame();
    EXPECT_EQ(input.State().TouchCount(), 0);

    // The real release arrives later: it must not end anything a second time.
    input.PointerMove({130, 100});
    // With no touch held, the queued move and release are consumed without effect. The button is
    // already up, so no second release is flagged either.
    input.PointerUp({130, 100});
    input.BeginFrame();
    EXPECT_EQ(input.State().TouchCount(), 0);
    EXPECT_FALSE(input.State().GetMouseButtonUp(0));

    // A cancelled touch must not block the next one: a fresh press begins again with its own start
    // point.
    input.PointerDown({5, 5});
    input.BeginFrame();
    ASSERT_EQ(input.State().TouchCount(), 1);
    EXPECT_EQ(input.State().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.State().GetTouch(0).startPosition, Vector2(5, 5));
}

SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y)
{
    // Zeroing the event leaves the window id at 0, which matches no window, so handling it does
    // not alter the screen size.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

TEST(InputSystem, SdlMouseEventsBecomeTheFirstTouchWithYUp)
{
    InputSystem input;
    // The height of 200 makes the flip easy to follow: SDL row 0 becomes 199, and row 199 becomes
    // 0.
    input.SetScreen(100, 200);
    input.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0));
    input.BeginFrame();
    ASSERT_EQ(input.State().TouchCount(), 1);
    EXPECT_EQ(input.State().GetTouch(0).position, Vector2(10, 199)); // top row of the window
    EXPECT_TRUE(input.State().GetMouseButtonDown(0));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 199;
    input.HandleEvent(motion);
    input.BeginFrame();
    EXPECT_EQ(input.State().GetTouch(0).position, Vector2(20, 0)); // bottom row
    EXPECT_EQ(input.State().mousePosition, Vector2(20, 0));
    // The press flag belongs to the previous frame alone, although the button is still held.
    EXPECT_FALSE(input.State().GetMouseButtonDown(0));

    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.BeginFrame();
    EXPECT_EQ(input.State().GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputSystem, OtherButtonsAndFingerEventsAreNotTouches)
{
    InputSystem input;
    input.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    // The event handler has no case for finger events, so this one must leave no touch behind.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    input.HandleEvent(finger);
    input.BeginFrame();
    EXPECT_EQ(input.State().TouchCount(), 0);
    EXPECT_TRUE(input.State().GetMouseButton(1));
    EXPECT_TRUE(input.State().GetMouseButtonDown(1));
    EXPECT_FALSE(input.State().GetMouseButton(7)); // out of range reads as up

    input.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
    input.BeginFrame();
    EXPECT_FALSE(input.State().GetMouseButton(1));
    EXPECT_TRUE(input.State().GetMouseButtonUp(1));
}

TEST(InputSystem, ScreenValuesStayUsable)
{
    InputSystem input;
    EXPECT_FLOAT_EQ(input.State().screenDpi, 96.0f);
    // Zero, negative, not-a-number and infinite densities must all leave the default of 96 in
    // place.
    for (float bad : {0.0f, -10.0f, NAN, INFINITY})
        input.SetScreenDpi(bad);
    EXPECT_FLOAT_EQ(input.State().screenDpi, 96.0f);
    input.SetScreenDpi(326.0f);
    EXPECT_FLOAT_EQ(input.State().screenDpi, 326.0f);
    // Sizes are raised to 1 rather than rejected, unlike a bad density, which keeps the earlier
    // value.
    input.SetScreen(0, -4);
    EXPECT_EQ(input.State().screenWidth, 1);
    EXPECT_EQ(input.State().screenHeight, 1);
    // No frame has begun, so the touch list is empty and even index 0 is out of range.
    EXPECT_THROW(input.State().GetTouch(0), std::out_of_range);
}

TEST(InputSystem, ScriptPlaysTouchesOnTheirFrames)
{
    InputSystem input;
    // The drag presses on frame 3, moves to x 10, 20 and 30 on frames 4 to 6 and lifts on frame 7.
    // The second touch begins on frame 10, rests on 11 and is cancelled on 12.
    input.SetScript(InputScript().Drag(3, {0, 0}, {30, 0}, 3).Down(10, {5, 5}).Cancel(12));
    std::vector<std::optional<TouchPhase>> phases;
    std::vector<float> xs;
    // One frame more than the script needs, to show that the cancelled touch is gone on frame 13.
    for (int frame = 1; frame <= 13; ++frame) {
        input.BeginFrame();
        const auto touch = FirstTouch(input);
        phases.push_back(touch ? std::optional(touch->phase) : std::nullopt);
        // No scripted position is negative, so -1 marks a frame without a touch.
        xs.push_back(touch ? touch->position.x : -1.0f);
    }
    using P = TouchPhase;
    const std::vector<std::optional<TouchPhase>> expected = {std::nullopt, std::nullopt, P::Began, P::Moved, P::Moved,
        P::Moved, P::Ended, std::nullopt, std::nullopt, P::Began, P::Stationary, P::Canceled, std::nullopt};
    EXPECT_EQ(phases, expected);
    // Frames count from 1 but the vector from 0, so index 3 is frame 4, the first move, and index
    // 5 is frame 6, the last.
    EXPECT_EQ(xs[3], 10.0f);
    EXPECT_EQ(xs[5], 30.0f);
}

} // namespace
} // namespace Engine
