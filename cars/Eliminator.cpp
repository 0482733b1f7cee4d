/*
 * Turns the contacts a car reports into knock-outs. While enabled it listens to the car
 * controller's Collided event; OnCollided scores the contact through PointsFor and either explodes
 * the target or just marks it. FixedUpdate keeps the latest velocity, which is given back to the
 * attacker after an explosion. With the feature switched off, Awake leaves the handles empty and
 * the component disabled.
 */
#include "cars/Eliminator.h"

#include <cmath>

#include "cars/CarController.h"
#include "cars/IEliminationTarget.h"
#include "cars/ITricksRotation.h"
#include "core/GameFeatures.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

void Eliminator::Awake()
{
    if (!StaticData::GameFeatures::Eliminator) {
        SetEnabled(false);
        return;
    }
    _carController = Engine::MakeHandle(GetComponent<CarController>());
    _rigidbody = Engine::MakeHandle(GetComponent<Engine::Rigidbody>());
}

void Eliminator::OnEnable()
{
    if (CarController* car = _carController.Get())
        _collided = car->Collided.Subscribe(
            [this](const Engine::Collision& collision, float impulse) { OnCollided(collision, impulse); });
}

void Eliminator::OnDisable()
{
    _collided.Reset();
}

void Eliminator::FixedUpdate()
{
    if (const Engine::Rigidbody* body = _rigidbody.Get())
        _lastVelocity = body->Velocity();
}

float Eliminator::PointsFor(const Engine::Collision& collision, float impulseMagnitude) const
{
    float points = impulseMagnitude;
    const auto* tricks = GetComponent<ITricksRotation>();
    if (tricks && tricks->IsPerforming())
        points *= TrickFactor;
    if (collision.object) {
        const Vector3 otherForward = collision.object->GetTransform().Forward();
        for (const Engine::ContactPoint& point : collision.contacts) {
            // Less than 0.5 means more than 60 degrees from the forward axis, in front or behind.
            // One such contact is enough, and the break keeps several from multiplying the points
            // again.
            if (std::fabs(Vector3::Dot(otherForward, point.normal)) < 0.5f) {
                points *= SideFactor;
                break;
            }
        }
    }
    return points;
}

void Eliminator::OnCollided(const Engine::Collision& collision, float impulseMagnitude)
{
    Engine::Object* other = collision.object;
    auto* target = other ? other->GetComponent<IEliminationTarget>() : nullptr;
    CarController* car = _carController.Get();
    if (!target || target->IsEliminated() || !car)
        return;

    if (_offensive) {
        const float points = PointsFor(collision, impulseMagnitude);
        const float length = collision.impulse.Magnitude();
        // A near-zero impulse has no usable direction; the zero vector then fails the landing
        // test.
        const Vector3 push = length > 1e-5f ? collision.impulse / length : Vector3::Zero();
        // The push must lie within about 23 degrees of straight down, and this car must be clearly
        // higher, so a bump from a ramp does not pass as a landing.
        const bool fromAbove
            = push.y < -0.92f && GetTransform().Position().y > other->GetTransform().Position().y + 1.4f;
        Engine::Rigidbody* body = _rigidbody.Get();
        if (fromAbove) {
            if (points > static_cast<float>(RoofJumpPoints)) {
                target->Explode();
                car->NotifyTargetEliminated();
                if (body) {
                    const Vector3 v = body->Velocity();
                    body->SetVelocity({v.x, RoofJumpSpeed, v.z});
                    body->AddTorque(GetTransform().Forward() * RoofJumpTorque, Engine::ForceMode::Impulse);
                }
            }
        } else if (points > static_cast<float>(PointsToExplode)) {
            target->Explode();
            car->NotifyTargetEliminated();
            if (body)
                body->SetVelocity(_lastVelocity); // the attacker keeps the speed it had
        }
    }
    // Reached with attacks switched off too, and after weak contacts: the mark lets a request or a
    // fall soon afterwards count as a knock-out.
    target->MarkAsCollided();
}

} // namespace CodeBase::Cars::Core
