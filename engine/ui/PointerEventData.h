#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIFwd.h"

namespace Engine {

// One pointer (the first touch, or the mouse) as the UI sees it, handed to
// every pointer handler. Positions are in canvas units of the canvas the
// press landed on (counted from its bottom-left corner); the screen* fields
// are the same in window pixels (origin bottom-left), for code that measures
// finger travel in inches.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position; // canvas units, now
    Vector2 delta; // canvas units moved since the last frame
    Vector2 pressPosition; // canvas units, where it went down
    Vector2 screenPosition; // pixels
    Vector2 screenDelta; // pixels
    Vector2 pressScreenPosition; // pixels
    float scaleFactor = 1.0f; // pixels per canvas unit of `position`

    Handle<Object> pointerEnter; // the front-most object under the pointer
    Handle<Object> pointerPress; // the object that received the press (and may get the click)
    Handle<Object> pointerDrag; // the object being dragged
    bool dragging = false; // a drag has begun (moved past the drag threshold)
    bool eligibleForClick = false;
    int clickCount = 0;
    // Free for handlers: one may mark the event as dealt with for the others.
    bool used = false;

    // The pointer in a rectangle's local space (false when it is not on a screen canvas).
    bool LocalPosition(const RectTransform& rect, Vector2& local) const;
};

} // namespace Engine
