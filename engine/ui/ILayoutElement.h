#pragma once

#include "engine/ui/UIFwd.h"

namespace Engine {

// What a component tells layout groups and size fitters about the size it
// wants. Sizes are canvas units; a negative value means "no opinion".
// The layout pass asks for the horizontal inputs of every element (children
// before parents), sets widths top-down, then does the same vertically, so a
// text's preferred height already sees its final width.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() { }
    virtual void CalculateLayoutInputVertical() { }
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // Of several elements on one object, the highest priority speaks (ties: the largest value).
    virtual int LayoutPriority() const { return 0; }
};

// Sets the size or position of rectangles (groups set their children's,
// self controllers their own).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own object (runs before the other controllers of that object).
class ILayoutSelfController : public ILayoutController { };

// An object whose component says so is left out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// The combined answer of the layout elements of one object.
namespace LayoutUtility {
// axis 0 horizontal, 1 vertical.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis); // at least the min size
float GetFlexibleSize(const RectTransform& rect, int axis);
float GetMinWidth(const RectTransform& rect);
float GetPreferredWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
// All three sizes along an axis in one look at the object's components.
void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);
// True when an enabled ILayoutIgnorer on the object asks to be left out.
bool IgnoresLayout(const RectTransform& rect);
} // namespace LayoutUtility

} // namespace Engine
