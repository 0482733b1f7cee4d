#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// A barrier laid along a spline by the block generators among its children:
// when created they are built once and dropped, the meshes (and their mesh
// colliders) staying as the static barrier.
class SplineBarrier : public Engine::Component {
public:
    void Awake() override { Initialize(); }
    void Initialize();
};

} // namespace CodeBase::Logic::Track
