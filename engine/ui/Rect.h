#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle: x, y is the bottom-left corner (y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return Rect{xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Inclusive of the minimum edges, exclusive of the maximum ones.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const
    {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    // The overlap of two rectangles (zero-sized when they do not meet).
    static constexpr Rect Intersect(const Rect& a, const Rect& b)
    {
        const float x0 = Mathf::Max(a.x, b.x), y0 = Mathf::Max(a.y, b.y);
        const float x1 = Mathf::Max(x0, Mathf::Min(a.XMax(), b.XMax()));
        const float y1 = Mathf::Max(y0, Mathf::Min(a.YMax(), b.YMax()));
        return MinMax(x0, y0, x1, y1);
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

} // namespace Engine
