#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"

namespace CodeBase::Logic::Track {

// The placement shared by the start and race parts: lower the chain position
// by the part's vertical offset, move the part there, read the road's end
// relative to the part (the last control point as it stood when the part was
// made at the origin), rebuild the road at its new place and return placed
// position + road end.
class RoadPartPlacement {
public:
    static Engine::Vector3 Place(
        Engine::Component& part, Engine::Spline* road, Engine::Vector3 position, float verticalOffset);
};

} // namespace CodeBase::Logic::Track
