/*
 * Pointer input takes two routes here: positions and touch edges queue up in _pending, while
 * button changes set flags at once. BeginFrame lets the script add its steps, turns part of the
 * queue into the frame's touch, then copies the flags into the public state. Because touch edges
 * are spread over frames and button flags are not, a quick click can show the button pressed and
 * released in one frame while its touch lasts two.
 */
#include "engine/input/InputSystem.h"

#include <cmath>

#include <SDL.h>

#include "engine/base/Log.h"

namespace Engine {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

// --- feeding ---------------------------------------------------------------

void InputSystem::Push(Kind kind, Vector2 position)
{
    // Moves between two frames only matter for where they end.
    if (kind == Kind::Move && !_pending.empty() && _pending.back().kind == Kind::Move) {
        // Only the newest queued event may be overwritten. A move that follows a press stays
        // separate, which keeps the touch-down position intact.
        _pending.back().position = position;
        return;
    }
    if (_pending.size() >= MaxPending) {
        Log::Warning("Input", "too many pointer events in one frame; dropping one");
        return;
    }
    _pending.push_back(PendingEvent{kind, position});
}

void InputSystem::PointerDown(Vector2 position)
{
    _mousePosition = position;
    MouseButton(0, true);
    Push(Kind::Down, position);
}

void InputSystem::PointerMove(Vector2 position)
{
    _mousePosition = position;
    Push(Kind::Move, position);
}

void InputSystem::PointerUp(Vector2 position)
{
    _mousePosition = position;
    MouseButton(0, false);
    Push(Kind::Up, position);
}

void InputSystem::CancelPointer()
{
    // Releases all three buttons; MouseButton ignores those already up, so only buttons that were
    // held report a release.
    for (int b = 0; b < 3; ++b)
        MouseButton(b, false);
    Push(Kind::Cancel, _mousePosition);
}

void InputSystem::MouseButton(int button, bool down)
{
    // The index is not checked, so callers must pass 0 to 2.
    auto& held = _buttonHeld[static_cast<std::size_t>(button)];
    if (held == down)
        return; // a release after a cancel, or a repeated press
    held = down;
    (down ? _buttonPressed : _buttonReleased)[static_cast<std::size_t>(button)] = true;
}

void InputSystem::SetScreen(int width, int height)
{
    // FromSdl flips Y using this height, so it must be current before any position is converted.
    _state.screenWidth = std::max(width, 1);
    _state.screenHeight = std::max(height, 1);
}

void InputSystem::SetScreenDpi(float dpi)
{
    if (std::isfinite(dpi) && dpi > 0.0f)
        _state.screenDpi = dpi;
}

void InputSystem::SetScript(InputScript script)
{
    _script = std::make_unique<InputScript>(std::move(script));
}

Vector2 InputSystem::FromSdl(int x, int y) const
{
    // SDL counts rows from the top. With a height of 200, row 0 becomes 199 and row 199 becomes 0.
    return Vector2(static_cast<float>(x), static_cast<float>(_state.screenHeight - 1 - y));
}

void InputSystem::HandleEvent(const SDL_Event& event)
{
    // Runs before each position is converted, so the flip uses the window's present height. An
    // unknown window or an empty size leaves the last known size in place.
    auto trackWindow = [this](Uint32 windowId) {
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        if (!window)
            return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0)
            SetScreen(w, h);
    };
    auto button = [](Uint8 sdlButton) {
        switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
        }
    };

    switch (event.type) {
    case SDL_MOUSEMOTION:
        trackWindow(event.motion.windowID);
        PointerMove(FromSdl(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        trackWindow(event.button.windowID);
        const int b = button(event.button.button);
        const Vector2 p = FromSdl(event.button.x, event.button.y);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Only the left button goes through the pointer calls and makes a touch; right and middle
        // change just the mouse position and their flags, and other buttons are ignored.
        if (b == 0) {
            if (down)
                PointerDown(p);
            else
                PointerUp(p);
        } else if (b > 0) {
            _mousePosition = p;
            MouseButton(b, down);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: CancelPointer(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN: {
            trackWindow(event.window.windowID);
            if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                float ddpi = 0.0f;
                const int display = SDL_GetWindowDisplayIndex(window);
                if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0)
                    SetScreenDpi(ddpi);
            }
            break;
        }
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: CancelPointer(); break;
    default: break;
    }
}

// --- reading ---------------------------------------------------------------

void InputSystem::BeginFrame()
{
    // The count rises before the script is fed, so the first frame is 1, and feeding comes before
    // latching so that a step due now can show up in this same frame.
    ++_state.frame;
    if (_script)
        _script->Feed(*this, _state.frame);

    LatchTouch();

    _state.mousePosition = _mousePosition;
    _state.held = _buttonHeld;
    _state.pressed = _buttonPressed;
    _state.released = _buttonReleased;
    // Pressed and released last one frame and are cleared once copied; held carries over.
    _buttonPressed.fill(false);
    _buttonReleased.fill(false);
}

void InputSystem::LatchTouch()
{
    _state.touches.clear();
    bool have = _touchHeld;
    Touch touch = _touch;
    const Vector2 before = touch.position;
    bool began = false;
    bool released = false;

    // At most one edge (down, up or cancel) per frame; whatever follows an
    // edge waits for the next frame so every phase is seen.
    std::size_t used = 0;
    // The increment runs before the condition is tested again, so the edge that ends the loop is
    // counted as used and gets erased with the rest.
    for (; used < _pending.size() && !began && !released; ++used) {
        const PendingEvent& e = _pending[used];
        switch (e.kind) {
        case Kind::Down:
            // These breaks leave only the switch: an event that does not fit the current state is
            // consumed without effect and the loop goes on to the next one.
            if (have)
                break;
            touch = Touch{0, e.position, Vector2::Zero(), e.position, TouchPhase::Began};
            have = began = true;
            break;
        case Kind::Move:
            if (have)
                touch.position = e.position;
            break;
        case Kind::Up:
            if (!have)
                break;
            touch.position = e.position;
            touch.phase = TouchPhase::Ended;
            released = true;
            break;
        case Kind::Cancel:
            if (!have)
                break;
            touch.phase = TouchPhase::Canceled;
            released = true;
            break;
        }
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(used));

    if (!have) {
        _touchHeld = false;
        return;
    }
    // A new touch keeps the zero delta it was created with. Otherwise the delta spans all moves
    // taken this frame, including the lift: from 80 to 75 gives -5.
    if (!began) {
        touch.deltaPosition = touch.position - before;
        if (!released)
            touch.phase = touch.deltaPosition == Vector2::Zero() ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    _state.touches.push_back(touch);
    // Kept as the starting point for the next frame; its phase is worked out afresh then.
    _touch = touch;
    _touchHeld = !released;
}

} // namespace Engine
