#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <array>

namespace Engine {

// The rectangle of a UI object, laid out against its parent's rectangle.
//
// A RectTransform is a component beside the object's Transform (not a kind of
// Transform): it owns the Transform's local x and y, and writes them whenever
// its own values or its parent's rectangle change. Rotation, scale and the
// local z stay the Transform's. An object whose parent has no RectTransform is
// laid out against a zero-sized rectangle at the parent's origin (canvases
// size their own).
//
// Units are those of the canvas (1080 across on the portrait reference screen).
//
//   anchors   the corners of the box the rectangle hangs from, as fractions of
//             the parent's rectangle (min = bottom-left, max = top-right);
//   pivot     the point of the rectangle that the Transform's position is, as
//             fractions of the rectangle itself;
//   anchoredPosition  the pivot's offset from the anchor point (the anchor box's
//             point at the pivot's fractions);
//   sizeDelta how much larger than the anchor box the rectangle is.
//
// So with both anchors at the parent's centre, sizeDelta is the size; with the
// anchors at opposite corners (stretch), sizeDelta is minus the insets.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // --- authored values -------------------------------------------------------
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // The corners' offsets from their anchors (offsetMin bottom-left, offsetMax top-right).
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // --- layout helpers ------------------------------------------------------------
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rectangle `inset` from it with
    // this size (layout groups place their children so).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // --- the result -----------------------------------------------------------------
    // The rectangle in the object's local space (its pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The parent's RectTransform, or null.
    RectTransform* ParentRect() const;

    // --- points on a screen-space canvas -------------------------------------------
    // A screen point (pixels, origin bottom-left) in this rectangle's local
    // space; false when the object is on no screen-space canvas.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Re-reads the parent's rectangle and rewrites the Transform's position (the
    // canvas calls it after hierarchy changes; setters do it themselves).
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool propagate);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _lastSize{-1.0f, -1.0f};
};

} // namespace Engine
