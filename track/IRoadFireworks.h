#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// Road-side fireworks below a drift zone (the race's effect implements it as
// a component; a zone without one celebrates by haptics and message only).
class IRoadFireworks {
public:
    virtual ~IRoadFireworks() = default;
    // Stands the fireworks at `position` facing `forward`, its cannons spread
    // for a road `roadWidth` metres wide.
    virtual void Initialize(const Engine::Vector3& position, const Engine::Vector3& forward, float roadWidth) = 0;
    virtual void Play() = 0;
};

} // namespace CodeBase::Logic::Track
