#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/scene/Component.h"

namespace Engine {
namespace detail {
struct ColliderState;
class PhysicsScene;
ColliderState& StateOf(const Collider& collider);
} // namespace detail

// Base of the shapes that take part in physics: BoxCollider, SphereCollider,
// MeshCollider. A collider belongs to the nearest enabled Rigidbody on its own
// object or an ancestor (all of a body's colliders form one compound body, each
// at its pose relative to the body); without one it is static scenery.
//
// A collider takes part while it is enabled on an active object (Component's
// enabled flag). Disabling or destroying a static collider, a trigger or a
// whole body ends its pairs at once and silently; disabling one collider of a
// compound body only changes its shape, and a pair that stops touching ends
// with the usual exit. The world shape follows the object's transform,
// including its scale. Each collider has its own friction (0.6 unless set);
// a contact's friction is the geometric mean of its two colliders' (0.6
// between two default colliders, 0 when either side is frictionless), also
// between the parts of compound bodies. Contacts never bounce.
//
// Triggers detect instead of collide: bodies pass through them and the
// trigger's object and the other body's object get OnTriggerEnter(other) once
// when the two start to overlap and OnTriggerExit(other) once when they part,
// per pair of bodies. Trigger reports need a Rigidbody on at least one side.
class Collider : public Component {
public:
    ~Collider() override;

    // --- trigger ----------------------------------------------------------------
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // --- material -----------------------------------------------------------------
    static constexpr float DefaultFriction = 0.6f;
    float Friction() const { return _friction; }
    // Negative values count as 0; values that are not finite keep the default.
    // Takes effect from the next contact the physics step makes.
    void SetFriction(float friction);

    // --- where it belongs ---------------------------------------------------------
    // The body this collider moves with; nullptr for static scenery (and while
    // the collider is not taking part).
    Rigidbody* AttachedRigidbody() const;
    // The world-space box around the shape as physics sees it; a zero box at
    // the object's position while the collider is not taking part.
    Bounds GetBounds() const;

    // --- component lifecycle (overrides) ------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Kind { Box, Sphere, Mesh };
    explicit Collider(Kind kind);

    // Shape parameters changed: the physics shape is rebuilt now.
    void ShapeChanged();

private:
    friend class detail::PhysicsScene;
    friend detail::ColliderState& detail::StateOf(const Collider& collider);

    Kind _kind;
    bool _isTrigger = false;
    float _friction = DefaultFriction;
    PhysicsWorld* _physics = nullptr; // set while taking part
    std::unique_ptr<detail::ColliderState> _state;
};

} // namespace Engine
