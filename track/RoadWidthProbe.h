#pragma once

#include "engine/scene/SceneFwd.h"

namespace CodeBase::Logic::Track {

// How wide the road is under a transform that sits on a track part.
class RoadWidthProbe {
public:
    static constexpr int ProjectionSubdivisions = 3;

    // Finds the part's road surface above the transform, projects the
    // transform's position onto the surface's spline and gives the road's
    // width there (Width x the width factor). False, with width 0, when no
    // road surface, generator or spline is found.
    static bool TryWidthAt(const Engine::Transform& point, float& width);
};

} // namespace CodeBase::Logic::Track
