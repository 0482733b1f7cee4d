#pragma once

#include <algorithm>
#include <array>

#include "engine/math/Vector2.h"

namespace CodeBase::Logic::Track {

// The cross-section of a curb, in metres: across (x) from the road edge,
// positive away from the road; up (y) above the road's top face.
//
//        1 ______ 2        0 inner foot   (EdgeOffset - Width - Bevel, -Height)
//         /      |         1 inner top    (EdgeOffset - Width + Bevel, +Height)
//  ------/-------|-- road  2 outer top    (EdgeOffset, +Height)
//       0        |         3 outer foot   (EdgeOffset, -SideDepth)
//                3
// The inner slope crosses the road face at EdgeOffset - Width; the outline is
// open between 3 and 0 (nobody sees the curb's bottom).
struct CurbShape {
    float Width = 1.2f;
    float Height = 0.08f;
    float Bevel = 0.3f; // at most Width
    float SideDepth = 1.0f;
    float EdgeOffset = 0.02f;

    CurbShape() = default;
    CurbShape(float width, float height, float bevel, float sideDepth, float edgeOffset)
        : Width(width)
        , Height(height)
        , Bevel(std::min(bevel, width))
        , SideDepth(sideDepth)
        , EdgeOffset(edgeOffset)
    {
    }

    // The curb line on which curb distance is measured.
    float Middle() const { return EdgeOffset - Width * 0.5f; }
    // The innermost point: the foot of the slope.
    float InnerEdge() const { return EdgeOffset - Width - Bevel; }

    std::array<Engine::Vector2, 4> Profile() const
    {
        return {Engine::Vector2(EdgeOffset - Width - Bevel, -Height),
            Engine::Vector2(EdgeOffset - Width + Bevel, Height), Engine::Vector2(EdgeOffset, Height),
            Engine::Vector2(EdgeOffset, -SideDepth)};
    }
};

} // namespace CodeBase::Logic::Track
