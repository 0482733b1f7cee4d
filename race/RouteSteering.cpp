/*
 * Turns the angle between a car's velocity and its route into a smoothed steering value. SetRoute
 * builds a navigator and moves it past the targets behind the car; Step then advances it and gives
 * the angle to Smooth, whose result is the starting value of the next step. The smoothing works
 * per call and not by elapsed time, so Step belongs once in a physics step.
 */
#include "race/RouteSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"
#include "track/INavigationPoint.h"
#include "track/TrackNavigator.h"
#include "track/TrackRoute.h"

namespace CodeBase::Race {

RouteSteering::RouteSteering() = default;
RouteSteering::~RouteSteering() = default;
RouteSteering::RouteSteering(RouteSteering&&) noexcept = default;
RouteSteering& RouteSteering::operator=(RouteSteering&&) noexcept = default;

void RouteSteering::SetRoute(
    const Logic::Track::TrackRoute* route, const Engine::Vector3& position, const Engine::Vector3& forward)
{
    _steering = 0.0f;
    // Dropped before the null check, so after a null route Step keeps returning 0.
    _navigator.reset();
    if (!route)
        return;
    _navigator = std::make_unique<Logic::Track::TrackNavigator>(*route);
    _navigator->Initialize(position);
    const Engine::Vector3 ahead(forward.x, 0.0f, forward.z);
    // A forward that is vertical or zero has no heading on the ground, so no target can be judged
    // as behind.
    if (ahead.SqrMagnitude() <= 0.0f)
        return;
    // Walks the targets behind the car: a step "at" the target counts it as
    // reached and moves on to the next one.
    for (std::size_t step = 0; step <= route->Points().size(); ++step) {
        Logic::Track::INavigationPoint* target = _navigator->Target();
        if (!target)
            break;
        const Engine::Vector3 toTarget = target->Position() - position;
        if (Engine::Vector3::Dot(Engine::Vector3(toTarget.x, 0.0f, toTarget.z), ahead) > 0.0f)
            break;
        _navigator->Update(target->Position());
        if (_navigator->Target() == target)
            break; // the route ends here
    }
    _navigator->Update(position);
}

void RouteSteering::SetShape(float maxAngle, float targetAngleSpeed)
{
    _maxAngle = maxAngle;
    _targetAngleSpeed = targetAngleSpeed;
}

float RouteSteering::Smooth(float steering, float angleError, float maxAngle, float targetAngleSpeed)
{
    float a = maxAngle > 0.0f ? angleError / maxAngle : 0.0f;
    // A NaN would pass through the clamp and stay in _steering for all later steps.
    if (!std::isfinite(a))
        a = 0.0f;
    a = std::clamp(a, -1.0f, 1.0f);
    // Held to 0..1, so the result cannot overshoot a. With the defaults, an error of 28.5 degrees
    // from steering 0 gives a = 0.5, a rate of 0.015 x (1 + 1.4 + 2.7) = 0.0765 and a result of
    // about 0.038.
    const float rate
        = std::clamp(targetAngleSpeed * (1.0f + 2.8f * std::fabs(a) + 5.4f * std::fabs(a - steering)), 0.0f, 1.0f);
    return steering + (a - steering) * rate;
}

float RouteSteering::Step(const Engine::Vector3& position, const Engine::Vector3& velocityDirection)
{
    if (!_navigator)
        return _steering;
    _navigator->Update(position);
    // Positive when the velocity points clockwise of the route, seen from above.
    const float error = Engine::SignedAngleAboutUp(_navigator->Direction(), velocityDirection);
    _steering = Smooth(_steering, error, _maxAngle, _targetAngleSpeed);
    return _steering;
}

} // namespace CodeBase::Race
