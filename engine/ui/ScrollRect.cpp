/*
 * Scrolls a content rectangle inside a viewport by changing its anchored position. Drag handlers
 * place the content from the pointer, and LateUpdate moves it while no drag is active, through
 * springs, inertia and clamping. CalculateOffset supplies the distance back to the limits for both
 * paths, and position changes go through Move, which applies the axis locks and raises the change
 * event. LateUpdate also measures the drag speed that inertia uses after release, so it has to run
 * during drags as well.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {

// How far dragged content moves when the finger pulls it `overStretching`
// past its edge: it follows less and less, never more than a view's size.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    // With an 800-unit view, a pull of 400 gives (1 - 1 / 1.275) * 800, about 172.5. The result
    // keeps the sign of the pull and approaches the view size without reaching it.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize
        * Mathf::Sign(overStretching);
}

} // namespace

void ScrollRect::SetContent(RectTransform* content)
{
    _content = MakeHandle(content);
    // Otherwise the next drag speed would be measured from the old content's position to the new
    // one's.
    _hasPrevious = false;
}

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* viewport = _viewport.Get())
        return viewport;
    return GetRectTransform();
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    _viewport = MakeHandle(viewport);
}

void ScrollRect::SetDecelerationRate(float rate)
{
    // The rate is the base of a power in LateUpdate; above 1 the content would speed up instead of
    // slowing down.
    _decelerationRate = Mathf::Clamp01(rate);
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const
{
    const RectTransform* viewport = Viewport();
    if (viewport == nullptr)
        return {};
    const Rect r = viewport->GetRect();
    return Bounds2{r.Min(), r.Max()};
}

// The content's box in the viewport's local space. Taking the minimum and maximum over all four
// corners gives an axis-aligned box even if the content is rotated.
ScrollRect::Bounds2 ScrollRect::ContentBounds() const
{
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr)
        return {};
    Bounds2 bounds{Vector2{Mathf::Infinity, Mathf::Infinity}, Vector2{-Mathf::Infinity, -Mathf::Infinity}};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = viewport->GetTransform().InverseTransformPoint(corner);
        bounds.min = Vector2::Min(bounds.min, Vector2{local.x, local.y});
        bounds.max = Vector2::Max(bounds.max, Vector2{local.x, local.y});
    }
    // Content smaller than the view counts as filling it, aligned by its pivot:
    // it then rests where it is instead of springing to an edge.
    const Bounds2 view = ViewBounds();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.Size()[axis] - bounds.Size()[axis];
        // A 600-high content in an 800-high view with pivot y of 1 gets all 200 units added below;
        // with 0.5 it gets 100 on either side. Afterwards the box is at least as large as the
        // view, so it cannot fall short at both edges at once.
        if (excess > 0.0f) {
            bounds.min[axis] -= excess * pivot[axis];
            bounds.max[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    return bounds;
}

// How far the content must move (after moving by delta) to sit inside its limits.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted || _content.Get() == nullptr)
        return offset;
    const Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    // The delta is in anchored-position units but is added to viewport-local bounds, which relies
    // on the content being an unscaled child of the viewport.
    content.min += delta;
    content.max += delta;
    const bool moves[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis])
            continue;
        if (content.min[axis] > view.min[axis])
            offset[axis] = view.min[axis] - content.min[axis];
        else if (content.max[axis] < view.max[axis])
            offset[axis] = view.max[axis] - content.max[axis];
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const
{
    const RectTransform* content = _content.Get();
    return content ? content->AnchoredPosition() : Vector2{};
}

// Applies no limits of its own; for elastic and clamped movement LateUpdate brings the content
// back.
void ScrollRect::SetContentPosition(Vector2 position)
{
    Move(position);
}

void ScrollRect::Move(Vector2 position)
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    // Without a change there is no event, so listeners are not called every frame for content at
    // rest.
    if (position == current)
        return;
    content->SetAnchoredPosition(position);
    _onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const
{
    const Bounds2 view = ViewBounds();
    const Bounds2 content = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = content.Size()[axis] - view.Size()[axis];
        // Content that fits the view has no scroll range to divide by, so the result is just 0 or
        // 1, depending on which side of the view's lower edge its own lies.
        if (range <= 0.0f)
            result[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (view.min[axis] - content.min[axis]) / range;
    }
    return result;
}

void ScrollRect::SetNormalized(int axis, float value)
{
    RectTransform* content = _content.Get();
    if (content == nullptr || !std::isfinite(value))
        return;
    const Bounds2 view = ViewBounds();
    const Bounds2 bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition. For a view from -400 to 400 over 3000 units of content,
    // 2200 are hidden, so 0.25 puts the content's lower edge at -400 - 550 = -950. The value is
    // not clamped, and the velocity is left as it was.
    const float wantedMin = view.min[axis] - value * hidden;
    const float delta = wantedMin - bounds.min[axis];
    if (std::fabs(delta) < 1e-4f)
        return;
    Vector2 position = content->AnchoredPosition();
    position[axis] += delta;
    const bool wasHorizontal = _horizontal, wasVertical = _vertical;
    _horizontal = _vertical = true; // setting from code works on either axis
    Move(position);
    _horizontal = wasHorizontal, _vertical = wasVertical;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    // Each axis moves by itself, so a change on both raises two events, the first still carrying
    // the old y.
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalized(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalized(1, value);
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    RectTransform* viewport = Viewport();
    if (!IsActiveAndEnabled() || viewport == nullptr || _content.Get() == nullptr)
        return;
    // From where the finger went down, so the content stays under the finger
    // rather than lagging it by the drag threshold.
    if (!viewport->ScreenPointToLocal(data.pressScreenPosition, _pointerStartLocal))
        return;
    _contentStartPosition = _content->AnchoredPosition();
    // Catching coasting content stops it at once.
    _velocity = Vector2::Zero();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    RectTransform* viewport = Viewport();
    if (!_dragging || viewport == nullptr || _content.Get() == nullptr)
        return;
    Vector2 local;
    if (!data.LocalPosition(*viewport, local))
        return;
    // Computed from the start of the drag and not from the last frame, so rounding and the rubber
    // effect do not build up from one event to the next.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // Past the edges the content follows the finger less and less.
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // First back onto the edge, then past it again by the damped amount. Pulling the top of the
    // content 400 units below the edge of an 800-unit view gives an offset of +400, and the
    // content ends about 172.5 past the edge. Clamped content stays on the edge.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    Move(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    (void)data;
    // The velocity is kept on purpose: LateUpdate coasts on it from here.
    _dragging = false;
}

void ScrollRect::OnUiDisable()
{
    _dragging = false;
    _velocity = Vector2::Zero();
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    const float dt = GetTime().unscaledDeltaTime;
    // Taken once, before anything moves, so both axes choose their branch from the same starting
    // state.
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!_dragging && dt > 0.0f && (!(offset == Vector2::Zero()) || !(_velocity == Vector2::Zero()))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movementType == MovementType::Elastic && std::fabs(offset[axis]) < 0.01f && offset[axis] != 0.0f) {
                position[axis] += offset[axis]; // close enough: settle exactly on the edge
                _velocity[axis] = 0.0f;
            } else if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                // The spring starts from the current velocity, so content flung at an edge can
                // overshoot before it returns. Zeroing a small speed does not end the spring,
                // which runs on while the offset is nonzero.
                position[axis] = Mathf::SmoothDamp(
                    position[axis], position[axis] + offset[axis], speed, _elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second. The decay alone would never reach zero,
                // hence the cut-off below.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::fabs(_velocity[axis]) < 1.0f)
                    _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The content has not moved yet, so the pending step is passed as the delta and the
            // limits are checked at the new position.
            const Vector2 correction = CalculateOffset(position - content->AnchoredPosition());
            position += correction;
        }
        Move(position);
    }
    if (_dragging && _inertia && dt > 0.0f && _hasPrevious) {
        const Vector2 newVelocity = (content->AnchoredPosition() - _previousPosition) / dt;
        // Smooths out single jerky frames: at 60 fps the velocity moves a sixth of the way to the
        // newest value. The clamp keeps frames longer than 0.1 seconds from overshooting it.
        _velocity = Vector2::LerpUnclamped(_velocity, newVelocity, Mathf::Clamp01(dt * 10.0f));
    }
    // Stored after any movement and also while no drag is active, so the first frame of a drag is
    // measured from a recent position.
    _previousPosition = content->AnchoredPosition();
    _hasPrevious = true;
}

} // namespace Engine
