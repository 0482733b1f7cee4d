/*
 * Steers a car along its route by handing position and velocity direction to the route steering in
 * each physics step and writing the negated result as input; until Follow gives a route, that
 * input is zero.
 */
#include "race/RouteAutopilot.h"

#include "cars/CarController.h"
#include "engine/scene/Object.h"

namespace CodeBase::Race {

void RouteAutopilot::Follow(const Logic::Track::TrackRoute* route)
{
    auto* car = GetObject()->GetComponent<Cars::Core::CarController>();
    const Engine::Transform& transform = GetObject()->GetTransform();
    _steering.SetRoute(route, car ? car->Position() : transform.Position(), transform.Forward());
}

void RouteAutopilot::FixedUpdate()
{
    auto* car = GetObject()->GetComponent<Cars::Core::CarController>();
    if (!car || !car->IsActive())
        return;
    car->Input().Set(-_steering.Step(car->Position(), car->VelocityDirection()));
}

} // namespace CodeBase::Race
