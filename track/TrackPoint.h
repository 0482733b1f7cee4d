#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// A point of a drift zone's road: where, which way, and how wide the road is (metres).
struct TrackPoint {
    Engine::Vector3 Position{0.0f, 0.0f, 0.0f};
    Engine::Vector3 Direction{0.0f, 0.0f, 1.0f};
    float RoadWith = 0.0f;
};

} // namespace CodeBase::Logic::Track
