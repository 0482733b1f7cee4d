#pragma once

namespace Engine {

// How Rigidbody::AddForce and its relatives read their vector. Everything is
// applied at the next physics step (a velocity read right after AddForce still
// shows the old value), and several calls in one step add up.
enum class ForceMode {
    // Newtons (torque: newton-metres), acting for the whole step: the velocity
    // changes by force / mass * dt. Mass matters.
    Force,
    // Newton-seconds, at once: the velocity changes by impulse / mass.
    Impulse,
    // Metres per second (radians per second), at once, whatever the mass.
    VelocityChange,
    // Metres per second squared, acting for the whole step, whatever the mass.
    Acceleration,
};

// Which axes a Rigidbody may not move along or turn about (world axes).
// Combine with |; Rigidbody::SetConstraints takes the result.
enum RigidbodyConstraints : unsigned {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

} // namespace Engine
