#pragma once

#include <array>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace CodeBase::Cars::Core {

// A snapshot of a car's simulated state: what the replay records every frame
// and what an online car's state block copies. Thirteen 32-bit floats in the
// order below (ToFloats / FromFloats); angles in degrees, speed in m/s.
struct CarSimState {
    static constexpr int FloatCount = 13;

    Engine::Vector3 Position; // world position of the car
    Engine::Quaternion Rotation = Engine::Quaternion::Identity(); // world rotation (x, y, z, w)
    float CurrentSpeed = 0.0f; // measured speed
    float MovingAngle = 0.0f; // heading of motion
    float DriftAngle = 0.0f; // body yaw
    float SteeringAmount = 0.0f; // steering of the latest step, -1..1
    float DriftValue = 0.0f;
    float FeverValue = 0.0f; // the fever value the simulation used

    std::array<float, FloatCount> ToFloats() const
    {
        return {Position.x, Position.y, Position.z, Rotation.x, Rotation.y, Rotation.z, Rotation.w, CurrentSpeed,
            MovingAngle, DriftAngle, SteeringAmount, DriftValue, FeverValue};
    }
    static CarSimState FromFloats(const std::array<float, FloatCount>& f)
    {
        CarSimState s;
        s.Position = {f[0], f[1], f[2]};
        s.Rotation = {f[3], f[4], f[5], f[6]};
        s.CurrentSpeed = f[7];
        s.MovingAngle = f[8];
        s.DriftAngle = f[9];
        s.SteeringAmount = f[10];
        s.DriftValue = f[11];
        s.FeverValue = f[12];
        return s;
    }

    // Every float is a number and the rotation has a length: what a state
    // from outside (a replay file, a peer) must be before a car takes it.
    bool IsFinite() const
    {
        for (float value : ToFloats()) {
            if (!std::isfinite(value))
                return false;
        }
        const float lengthSquared
            = Rotation.x * Rotation.x + Rotation.y * Rotation.y + Rotation.z * Rotation.z + Rotation.w * Rotation.w;
        return lengthSquared > 1e-6f && std::isfinite(lengthSquared);
    }

    bool operator==(const CarSimState&) const = default;
};

} // namespace CodeBase::Cars::Core
