#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

// Screen coordinates everywhere in input are pixels with the origin at the
// bottom-left corner of the window, X to the right and Y up (row 0 is the
// bottom row), the same orientation as the UI canvas.

enum class TouchPhase {
    Began, // touched down this frame
    Moved, // held and moved since last frame
    Stationary, // held without moving
    Ended, // lifted this frame
    Canceled, // taken away by the system this frame (window lost focus); counts as released
};

struct Touch {
    int fingerId = 0;
    Vector2 position; // pixels, now
    Vector2 deltaPosition; // pixels moved since last frame
    Vector2 startPosition; // pixels, where it touched down
    TouchPhase phase = TouchPhase::Began;

    // Ended or Canceled: the finger is off the screen from this frame on.
    bool Released() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// What the input looked like at the start of one frame; read as often as
// needed during the frame, it does not change until the next BeginFrame.
struct InputState {
    static constexpr float DefaultDpi = 96.0f;

    // Touches of this frame, first touch first. A touch that ended or was
    // cancelled is listed for the one frame of its last phase and is gone the
    // frame after. On the desktop the left mouse button is touch 0.
    std::vector<Touch> touches;
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // Throws std::out_of_range for an index not below TouchCount().
    const Touch& GetTouch(int index) const
    {
        if (index < 0 || index >= TouchCount())
            throw std::out_of_range("InputState::GetTouch: no touch at that index");
        return touches[static_cast<std::size_t>(index)];
    }

    // The mouse itself. Buttons: 0 left, 1 right, 2 middle.
    Vector2 mousePosition;
    bool GetMouseButton(int button) const { return Flag(held, button); }
    bool GetMouseButtonDown(int button) const { return Flag(pressed, button); }
    bool GetMouseButtonUp(int button) const { return Flag(released, button); }

    // Screen in pixels and its density in dots per inch (never 0).
    int screenWidth = 540;
    int screenHeight = 960;
    float screenDpi = DefaultDpi;

    // Frames begun so far; the first frame is 1.
    std::int64_t frame = 0;

    std::array<bool, 3> held{}; // button is down
    std::array<bool, 3> pressed{}; // went down since last frame
    std::array<bool, 3> released{}; // went up since last frame

private:
    static bool Flag(const std::array<bool, 3>& flags, int button)
    {
        return button >= 0 && button < 3 && flags[static_cast<std::size_t>(button)];
    }
};

} // namespace Engine
