#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Cars::Core {

// Where a car is (world position, metres); name labels and standings read it.
class ICarPosition {
public:
    virtual ~ICarPosition() = default;
    virtual Engine::Vector3 Position() const = 0;
};

} // namespace CodeBase::Cars::Core
