#pragma once

namespace CodeBase::Cars::Core {

// The trick yaw of a car (360 spins, reverse driving), as the car's physics
// step uses it. The trick component on the car's object implements it; a car
// without one drives with no trick offset.
class ITricksRotation {
public:
    virtual ~ITricksRotation() = default;
    // The yaw offset in degrees; reading it advances the running turn by one
    // physics step, so only the car's physics step reads it.
    virtual float Angle() = 0;
    // A turn is in progress.
    virtual bool IsPerforming() const = 0;
    // Called whenever the car's model is (re)built: no turn, forward, offset 0.
    virtual void Initialize() = 0;
};

} // namespace CodeBase::Cars::Core
