#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

// A viewport over larger content, dragged with the finger.
//
//   Elastic       content dragged past its edge follows the finger less and
//                 less, and springs back (in about Elasticity seconds) when let go;
//   Clamped       content stops at its edges;
//   Unrestricted  content goes anywhere.
// With Inertia the content keeps the speed of the last drag frames after the
// finger lifts and slows down by DecelerationRate per second (the speed left
// after one second) until it stops below one unit per second.
//
// The content is a child of the viewport (the scroll rect's own rectangle by
// default); positions are its anchored position. The normalised position is
// 0 with the content's left / bottom edge at the viewport's and 1 with its
// right / top edge there. Drags, springs and inertia run on real time.
class ScrollRect final : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds > 0.0f ? seconds : 0.1f; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate); // 0..1

    // Units per second the content moves on its own.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2::Zero(); }
    bool Dragging() const { return _dragging; }

    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Raised with the normalised position whenever the content moved.
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;

protected:
    void OnUiDisable() override;

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        Vector2 Center() const { return (min + max) * 0.5f; }
    };
    Bounds2 ViewBounds() const;
    Bounds2 ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalized(int axis, float value);
    void Move(Vector2 position);

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Event<Vector2> _onValueChanged;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
};

} // namespace Engine
