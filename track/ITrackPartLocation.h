#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// A part's placement in the chain (on the part's root): it moves the part to
// the incoming chain position (world metres) and returns where the next part
// begins. Parts are only moved, never turned.
class ITrackPartLocation {
public:
    virtual ~ITrackPartLocation() = default;
    virtual Engine::Vector3 UpdatePosition(const Engine::Vector3& position) = 0;
};

} // namespace CodeBase::Logic::Track
