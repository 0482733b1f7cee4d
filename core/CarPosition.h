#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Data {

// A start or spawn pose: world position (metres) and facing direction.
struct CarPosition {
    Engine::Vector3 WorldPosition;
    Engine::Vector3 Direction;
};

} // namespace CodeBase::Data
