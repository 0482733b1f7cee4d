#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// One point where two bodies touch, as seen by the body receiving the report.
struct ContactPoint {
    Vector3 point; // world position, metres (midway between the two surfaces)
    // Unit normal pointing from the other body into this one: pushing this
    // body along it moves it away from the other. A car resting on the road
    // sees normals pointing up; the road's report of the car sees them down.
    Vector3 normal;
    // Distance between the surfaces along the normal, metres; negative while
    // they overlap.
    float separation = 0.0f;
    // Push the solver applied at this point in the last step, newton-seconds
    // (never negative).
    float impulse = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between two bodies, reported to each side once per physics step
// through Component::OnCollisionEnter / Stay / Exit. Reports are per pair of
// bodies: a compound car touching the road with four wheels gets one report
// with every point. The pointers are valid during the callback; copy what you
// need or keep Handles (MakeHandle) beyond it.
class Collision {
public:
    // The other side. `collider` is the other collider at the first contact
    // point; `rigidbody` is nullptr when the other side is static; `object`
    // is the other body's object (the Rigidbody's object, or a static
    // collider's own object): compare its tag.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Object* object = nullptr;

    // Every contact point of the pair in this step (empty on exit).
    std::vector<ContactPoint> contacts;

    // The total impulse of the pair in this step (newton-seconds), as the sum of
    // every point's impulse times its normal, taken as the push this body gave
    // the other. It therefore points against the contact normals: a body
    // landing on another from above reports a downward impulse (negative y);
    // the lower body's report of it points up. Zero on exit.
    Vector3 impulse;

    // Velocity of the other body minus this body's, both taken before the step
    // was solved (metres per second): the closing speed of the impact.
    Vector3 relativeVelocity;

    std::size_t ContactCount() const { return contacts.size(); }
    const ContactPoint& GetContact(std::size_t index) const { return contacts.at(index); }
};

} // namespace Engine
