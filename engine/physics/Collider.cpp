/*
 * Connects a collider component to its world's physics scene and answers questions from the record
 * kept there. _physics is both the link and the sign of taking part: OnEnable sets it, OnDisable
 * clears it, and changes of shape or trigger kind are passed on only while it is set.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/Transform.h"

namespace Engine {

detail::ColliderState& detail::StateOf(const Collider& collider)
{
    return *collider._state;
}

Collider::Collider(Kind kind)
    : _kind(kind)
    , _state(std::make_unique<detail::ColliderState>())
{
}

Collider::~Collider()
{
    // Still set only if OnDisable has not run since the last OnEnable, so the collider is not
    // removed twice.
    if (_physics)
        _physics->Scene().RemoveCollider(*this);
}

void Collider::OnEnable()
{
    if (_physics)
        return;
    _physics = &PhysicsWorld::Get(GetWorld());
    _physics->Scene().AddCollider(*this);
}

void Collider::OnDisable()
{
    if (!_physics)
        return;
    _physics->Scene().RemoveCollider(*this);
    _physics = nullptr;
}

void Collider::SetIsTrigger(bool isTrigger)
{
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    if (_physics)
        _physics->Scene().ColliderKindChanged(*this);
}

void Collider::SetFriction(float friction)
{
    // Must come before the clamp, because std::max(NaN, 0.0f) returns NaN.
    if (!std::isfinite(friction))
        friction = DefaultFriction;
    _friction = std::max(friction, 0.0f);
}

void Collider::ShapeChanged()
{
    if (_physics)
        _physics->Scene().ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const
{
    const detail::BodyRecord* record = _state->record;
    // A trigger riding on a body reports that body too, since only static records are ruled out.
    return record && record->kind != detail::BodyRecord::Kind::Static ? record->rigidbody : nullptr;
}

Bounds Collider::GetBounds() const
{
    const detail::ColliderState& state = *_state;
    const detail::BodyRecord* record = state.record;
    if (!record || !record->body || !state.shape)
        return Bounds(GetTransform().Position(), Vector3::Zero());
    btTransform pose = record->body->getWorldTransform();
    if (record->compound) {
        // In a rigid body each collider has its own child; other compounds use child 0.
        const int child = record->kind == detail::BodyRecord::Kind::Rigid ? state.childIndex : 0;
        if (child < 0 || child >= record->compound->getNumChildShapes())
            return Bounds(GetTransform().Position(), Vector3::Zero());
        pose = pose * record->compound->getChildTransform(child);
    }
    btVector3 low, high;
    state.shape->getAabb(pose, low, high);
    return Bounds::FromMinMax(detail::FromBt(low), detail::FromBt(high));
}

} // namespace Engine
