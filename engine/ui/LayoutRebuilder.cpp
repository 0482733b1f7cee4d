/*
 * Runs a layout pass over a subtree and answers size questions about single objects. Rebuild lists
 * the active objects once, parents before children, then walks that list backwards so elements can
 * measure and forwards so controllers can set sizes, first across and then down. The LayoutUtility
 * queries keep no state: each call walks one object's components and combines what its live
 * elements report.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Object.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {

namespace {

bool Live(const Component* component)
{
    return component != nullptr && component->IsActiveAndEnabled();
}

// The layout components of one object, found once per pass.
struct Entry {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers; // self controllers first
};

// Appends in depth-first order, each parent ahead of its children. An object that is inactive,
// destroyed or without a RectTransform ends the walk there, so nothing below it is laid out
// either; if that object is the root, the list stays empty and Rebuild does nothing.
void CollectObjects(Object& object, std::vector<Entry>& out)
{
    if (!object.ActiveInHierarchy() || object.IsDestroyed() || object.GetComponent<RectTransform>() == nullptr)
        return;
    Entry entry;
    // Doubles as the insertion index, so self controllers keep their component order. For a group
    // G followed by self controllers S1 and S2, the list goes G, then S1 G, then S1 S2 G.
    std::size_t selfControllers = 0;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (!Live(component))
            continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(component))
            entry.elements.push_back(element);
        if (auto* controller = dynamic_cast<ILayoutController*>(component)) {
            // Self controllers first: a group then lays children out in its final size.
            if (dynamic_cast<ILayoutSelfController*>(component) != nullptr)
                entry.controllers.insert(
                    entry.controllers.begin() + static_cast<std::ptrdiff_t>(selfControllers++), controller);
            else
                entry.controllers.push_back(controller);
        }
    }
    // Must come before the recursion: both walking directions in Rebuild rely on parents standing
    // ahead of their children.
    out.push_back(std::move(entry));
    for (Transform* child : object.GetTransform().Children())
        CollectObjects(child->GetObject(), out);
}

} // namespace

void LayoutRebuilder::Rebuild(RectTransform& root)
{
    std::vector<Entry> objects;
    CollectObjects(*root.GetObject(), objects);
    // Backwards through the list means children first, so a parent's element can add up numbers
    // its children have already computed.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        for (ILayoutElement* element : it->elements)
            element->CalculateLayoutInputHorizontal();
    for (const Entry& entry : objects)
        for (ILayoutController* controller : entry.controllers)
            controller->SetLayoutHorizontal();
    // Heights are measured only after all widths are set, because a height may depend on the
    // width, as with wrapped text.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        for (ILayoutElement* element : it->elements)
            element->CalculateLayoutInputVertical();
    for (const Entry& entry : objects)
        for (ILayoutController* controller : entry.controllers)
            controller->SetLayoutVertical();
}

namespace LayoutUtility {

namespace {

// The highest priority wins and equal priorities take the larger value. With 200 at priority 0 and
// 80 at priority 1 the result is 80; with 80 and 120 both at priority 1 it is 120. The fallback
// comes back when no live element gives a value.
float Property(const RectTransform& rect, float (ILayoutElement::*get)() const, float fallback)
{
    float value = fallback;
    int priority = -2147483647;
    Object& object = *rect.GetObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !Live(component))
            continue;
        const float v = (element->*get)();
        // A negative value means no opinion. It is skipped before the priority is compared, so it
        // cannot hide a value of lower priority.
        if (v < 0.0f)
            continue;
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

} // namespace

void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible)
{
    // The same rule as Property, for the three values at once.
    float values[3] = {0.0f, 0.0f, 0.0f};
    // Each value tracks its own priority, so the minimum may come from one component and the
    // preferred size from another.
    int priorities[3] = {-2147483647, -2147483647, -2147483647};
    Object& object = *rect.GetObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !Live(component))
            continue;
        const int p = element->LayoutPriority();
        const float v[3] = {axis == 0 ? element->MinWidth() : element->MinHeight(),
            axis == 0 ? element->PreferredWidth() : element->PreferredHeight(),
            axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight()};
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 0.0f)
                continue;
            if (p > priorities[k]) {
                priorities[k] = p;
                values[k] = v[k];
            } else if (p == priorities[k] && v[k] > values[k]) {
                values[k] = v[k];
            }
        }
    }
    min = values[0];
    // A preferred size never falls below the minimum: minimum 120 with preferred 100 gives 120.
    // GetPreferredSize applies the same rule.
    preferred = std::max(values[0], values[1]);
    flexible = values[2];
}

float GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Property(rect, &ILayoutElement::MinWidth, 0.0f)
                     : Property(rect, &ILayoutElement::MinHeight, 0.0f);
}

float GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred = axis == 0 ? Property(rect, &ILayoutElement::PreferredWidth, 0.0f)
                                      : Property(rect, &ILayoutElement::PreferredHeight, 0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Property(rect, &ILayoutElement::FlexibleWidth, 0.0f)
                     : Property(rect, &ILayoutElement::FlexibleHeight, 0.0f);
}

float GetMinWidth(const RectTransform& rect)
{
    return GetMinSize(rect, 0);
}
float GetPreferredWidth(const RectTransform& rect)
{
    return GetPreferredSize(rect, 0);
}
float GetMinHeight(const RectTransform& rect)
{
    return GetMinSize(rect, 1);
}
float GetPreferredHeight(const RectTransform& rect)
{
    return GetPreferredSize(rect, 1);
}

// One live ignorer that says yes is enough; another that says no does not overrule it.
bool IgnoresLayout(const RectTransform& rect)
{
    Object& object = *rect.GetObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component); ignorer && Live(component))
            if (ignorer->IgnoreLayout())
                return true;
    }
    return false;
}

} // namespace LayoutUtility

} // namespace Engine
