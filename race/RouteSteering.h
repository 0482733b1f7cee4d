#pragma once

#include <memory>

#include "cars/CarsFwd.h"
#include "engine/math/Vector3.h"
#include "track/TrackFwd.h"

namespace CodeBase::Race {

// The computer driver's hands: follows the track route with a navigator and
// turns the angle between where the car moves and where the route leads
// into a smoothed steering value. Rivals steer with it, and so does the
// test autopilot on the player's car.
//
//     RouteSteering steering;
//     steering.SetRoute(route, car.Position());  // once per race
//     each physics step: input.Set(-steering.Step(car.Position(), car.VelocityDirection()));
class RouteSteering {
public:
    static constexpr float DefaultMaxAngle = 57.0f; // degrees of error for full steering
    static constexpr float DefaultTargetAngleSpeed = 0.015f;

    RouteSteering();
    ~RouteSteering();
    RouteSteering(RouteSteering&&) noexcept;
    RouteSteering& operator=(RouteSteering&&) noexcept;

    // A fresh navigator at `position`, facing `forward`; a null route leaves
    // the car unsteered. The route must outlive this. A car placed on the
    // grid past the route's first points (the start road's points lie behind
    // the gate, and a car in the outer lane is nearest to the gate's point)
    // aims at the first point ahead of it, never back down the grid.
    void SetRoute(
        const Logic::Track::TrackRoute* route, const Engine::Vector3& position, const Engine::Vector3& forward);
    void SetShape(float maxAngle, float targetAngleSpeed);
    void Reset() { _steering = 0.0f; }

    // One physics step: advances the navigator and returns the smoothed
    // steering s (-1..1, positive when the velocity points clockwise of the
    // route seen from above; the car's input is -s).
    float Step(const Engine::Vector3& position, const Engine::Vector3& velocityDirection);
    // The smoothing rule alone: from s towards a = clamp(d / maxAngle), at
    // rate targetAngleSpeed x (1 + 2.8|a| + 5.4|a - s|), at most 1.
    static float Smooth(float steering, float angleError, float maxAngle, float targetAngleSpeed);

    float Steering() const { return _steering; }
    float MaxAngle() const { return _maxAngle; }
    float TargetAngleSpeed() const { return _targetAngleSpeed; }
    // Null before SetRoute with a route.
    Logic::Track::TrackNavigator* Navigator() const { return _navigator.get(); }

private:
    std::unique_ptr<Logic::Track::TrackNavigator> _navigator;
    float _steering = 0.0f;
    float _maxAngle = DefaultMaxAngle;
    float _targetAngleSpeed = DefaultTargetAngleSpeed;
};

} // namespace CodeBase::Race
