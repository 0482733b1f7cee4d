#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// A frame on the top face of a part's road, on the centre line.
struct RoadPoint {
    Engine::Vector3 Position; // on the road's top face
    Engine::Vector3 Forward; // unit or zero
    Engine::Vector3 Right; // unit or zero, towards the road's right-hand side
    Engine::Vector3 Up; // unit or zero
    float Size = 1.0f; // the road's width factor here
    float Distance = 0.0f; // metres from the line's start
};

} // namespace CodeBase::Logic::Track
