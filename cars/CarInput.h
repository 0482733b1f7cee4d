#pragma once

namespace CodeBase::Cars::Core {

// One steering value: -1..1, negative and positive being the two sides.
struct CarInput {
    float Steering = 0.0f;

    bool operator==(const CarInput&) const = default;
};

} // namespace CodeBase::Cars::Core
