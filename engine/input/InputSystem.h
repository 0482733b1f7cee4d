#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace Engine {

// Collects pointer events as they arrive and turns them into one InputState
// per frame.
//
//   InputSystem input;
//   window.SetEventListener([&](const SDL_Event& e) { input.HandleEvent(e); });
//   each frame: window.PollEvents(); input.BeginFrame(); ... input.State() ...
//
// The left mouse button is the first touch: pressing it is a touch's Began,
// dragging its Moved, releasing its Ended. When the window loses focus (or
// the app goes to the background) a held touch is Canceled and the button
// counts as released; the later real release is ignored. SDL's touch-screen
// events are not read directly: SDL already turns the first finger into
// mouse events, and reading both would count every touch twice.
//
// Every phase of a touch is seen for at least one frame, however fast the
// events come: a press and release inside one frame report Began in that
// frame and Ended in the next. Moves made in the same frame as the press wait
// for the next frame too, so Began always carries the touch-down point.
//
// With no events at all (headless, null input) the state simply stays empty:
// no touches, the default screen size, a density of 96.
// Main thread only.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // --- feeding ------------------------------------------------------------
    // One SDL event; anything not about the pointer, focus or window size is ignored.
    void HandleEvent(const SDL_Event& event);

    // The same without SDL: pixel positions, origin bottom-left.
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // The system took the pointer away (focus lost): a held touch is cancelled.
    void CancelPointer();

    // Screen size in pixels (at least 1 each) and density in dots per inch;
    // a density that is not a positive finite number keeps the current one.
    void SetScreen(int width, int height);
    void SetScreenDpi(float dpi);

    // Touches played back by frame number, fed at the start of each BeginFrame.
    void SetScript(InputScript script);

    // --- reading ------------------------------------------------------------
    // Latches everything that arrived since the last call into State().
    // Call once per rendered frame, before anything reads input.
    void BeginFrame();
    const InputState& State() const { return _state; }

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct PendingEvent {
        Kind kind;
        Vector2 position;
    };
    static constexpr std::size_t MaxPending = 256;

    void Push(Kind kind, Vector2 position);
    void LatchTouch();
    void MouseButton(int button, bool down);
    Vector2 FromSdl(int x, int y) const;

    InputState _state;
    std::vector<PendingEvent> _pending;
    // The touch as of the last frame (valid while _touchHeld).
    bool _touchHeld = false;
    Touch _touch;

    Vector2 _mousePosition;
    std::array<bool, 3> _buttonHeld{};
    std::array<bool, 3> _buttonPressed{};
    std::array<bool, 3> _buttonReleased{};

    std::unique_ptr<InputScript> _script;
};

} // namespace Engine
