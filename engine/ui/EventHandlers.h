#pragma once

#include "engine/ui/UIFwd.h"

namespace Engine {

// Components implement these to receive pointer events. An event goes to the
// first object at or above the front-most raycast target under the pointer
// that has a component implementing the handler, and there to every such
// enabled component on that object, in component order.
//
// Order for a tap:   PointerDown, PointerUp, PointerClick.
// Order for a drag:  PointerDown, (BeginDrag once past the drag threshold,
//                    PointerUp to the pressed object if it is not the one
//                    dragged, which then gets no click), Drag per frame that
//                    moved, PointerUp and EndDrag at release; a click follows
//                    only if the pressed object is also the dragged one and
//                    the pointer is released over it.
// Enter / Exit follow the object under a held pointer.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace Engine
