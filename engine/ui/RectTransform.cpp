/*
 * Computes a UI object's rectangle from its anchors, pivot, offset and size, and writes the
 * matching local position to the Transform. Setters store their values and then call Apply, which
 * moves the object and, when its size has changed, tells the UiBehaviours beside it and passes the
 * change on to the children. GetRect is worked out afresh on each call by asking the parent, so it
 * depends on the chain of RectTransforms above.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

namespace {

// With an empty parent rectangle the anchors add nothing, so the size is simply sizeDelta.
Rect ParentRectOf(const RectTransform& rect)
{
    const RectTransform* parent = rect.ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

} // namespace

// Looks at the direct parent only: a plain object in between cuts the link to any RectTransform
// higher up.
RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Awake()
{
    // _lastSize starts at (-1, -1), so this first call normally counts as a size change and
    // reaches the callbacks and children.
    Apply(true);
    if (Canvas* canvas = GetObject()->GetComponentInParent<Canvas>(true))
        canvas->SetStructureDirty();
}

void RectTransform::OnDestroy()
{
    if (Canvas* canvas = GetObject()->GetComponentInParent<Canvas>(true))
        canvas->SetStructureDirty();
}

Rect RectTransform::GetRect() const
{
    const Rect parent = ParentRectOf(*this);
    const Vector2 size{parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
        parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    // The pivot lies at the local origin. Stretched over a parent 1080 wide with sizeDelta -40,
    // the width is 1040, and a pivot of 0.5 puts x at -520.
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Apply(bool propagate)
{
    // Values set before the component belongs to an object are just stored; Awake applies them.
    if (GetObject() == nullptr)
        return;
    const Rect parent = ParentRectOf(*this);
    const Vector2 anchorBoxMin{parent.x + parent.width * _anchorMin.x, parent.y + parent.height * _anchorMin.y};
    const Vector2 anchorBoxMax{parent.x + parent.width * _anchorMax.x, parent.y + parent.height * _anchorMax.y};
    // Parent coordinates count from the parent's pivot. For a parent 400 wide with pivot 0.5 the
    // stretched box runs from -200 to 200, so a pivot of 0.5 here gives 0, to which the anchored
    // position is added.
    const Vector2 reference{anchorBoxMin.x + (anchorBoxMax.x - anchorBoxMin.x) * _pivot.x,
        anchorBoxMin.y + (anchorBoxMax.y - anchorBoxMin.y) * _pivot.y};
    Transform& transform = GetTransform();
    const Vector3 current = transform.LocalPosition();
    const Vector3 wanted{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, current.z};
    if (!(current == wanted))
        transform.SetLocalPosition(wanted);

    const Vector2 size = GetRect().Size();
    if (size == _lastSize)
        return;
    // Stored before the callbacks run, so one that sets the same size again stops at the check
    // above instead of looping.
    _lastSize = size;
    Object& object = *GetObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* behaviour = dynamic_cast<UiBehaviour*>(object.GetComponentAt(i)))
            behaviour->OnRectTransformDimensionsChange();
    if (propagate) {
        // A child that keeps its size is moved, but its own children are not visited.
        for (Transform* child : transform.Children())
            if (auto* rect = child->GetObject().GetComponent<RectTransform>())
                rect->Apply(true);
    }
}

void RectTransform::Refresh()
{
    Apply(true);
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    _anchorMin = value;
    Apply(true);
}
void RectTransform::SetAnchorMax(Vector2 value)
{
    _anchorMax = value;
    Apply(true);
}
// Sets both corners before the one Apply, so no callback sees a size made from one old and one new
// anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    _anchorMin = min;
    _anchorMax = max;
    Apply(true);
}
void RectTransform::SetPivot(Vector2 value)
{
    _pivot = value;
    Apply(true);
}
void RectTransform::SetAnchoredPosition(Vector2 value)
{
    _anchoredPosition = value;
    Apply(false); // moving does not change any rectangle below
}
void RectTransform::SetSizeDelta(Vector2 value)
{
    _sizeDelta = value;
    Apply(true);
}

Vector2 RectTransform::OffsetMin() const
{
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const
{
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

// Moves the bottom-left corner and leaves the top-right in place. With size 200, position 0 and
// pivot 0.5 the offsets are -100 and 100; setting -60 gives size 160 and position 20, so the
// offsets become -60 and 100.
void RectTransform::SetOffsetMin(Vector2 value)
{
    const Vector2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    Apply(true);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 offset = value - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Apply(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int a = static_cast<int>(axis);
    const Rect parent = ParentRectOf(*this);
    const float parentSize = a == 0 ? parent.width : parent.height;
    // GetRect's size formula solved for sizeDelta: a width of 1000 in a parent of 1080 with full
    // stretch gives -80. The size still follows the parent if that is resized later.
    _sizeDelta[a] = size - parentSize * (_anchorMax[a] - _anchorMin[a]);
    Apply(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The position is that of the pivot, so part of the size is added to the inset. With inset 10,
    // size 100 and pivot 0.5 it is 60 from the left edge or -60 from the right. The other axis is
    // left alone.
    _anchoredPosition[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Apply(true);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin(), 0.0f}, Vector3{r.XMin(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.YMax(), 0.0f},
        Vector3{r.XMax(), r.YMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform& transform = GetTransform();
    for (Vector3& corner : corners)
        corner = transform.TransformPoint(corner);
    return corners;
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const
{
    const Canvas* canvas = GetObject()->GetComponentInParent<Canvas>(true);
    // The nearest canvas is found first, but the root canvas decides the render mode. On false,
    // local is left as it was.
    if (canvas == nullptr || canvas->RootCanvas()->GetRenderMode() != Canvas::RenderMode::ScreenSpaceOverlay)
        return false;
    // Screen-space canvases live in screen pixels in world space.
    const Vector3 point = GetTransform().InverseTransformPoint(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    local = Vector2{point.x, point.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    Vector2 local;
    // The test is done in local space, so it also holds for rotated or scaled rectangles. Top and
    // right edges count as outside, and masks are not considered.
    return ScreenPointToLocal(screenPoint, local) && GetRect().Contains(local);
}

} // namespace Engine
