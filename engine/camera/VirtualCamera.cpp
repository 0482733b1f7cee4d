#include "engine/camera/VirtualCamera.h"

#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The share of the remaining distance to cover this frame so that 99% of a
// step is covered after `damping` seconds, whatever the frame rate.
float DampShare(float damping, float dt)
{
    if (!(damping > 0.0f) || !(dt > 0.0f))
        return damping > 0.0f ? 0.0f : 1.0f;
    constexpr float LogOnePercent = -4.6051702f; // ln(0.01)
    return 1.0f - std::exp(LogOnePercent * dt / damping);
}

// The heading of a direction about world up, degrees; 0 along +Z, 90 along +X.
float HeadingOf(const Vector3& forward)
{
    if (forward.x * forward.x + forward.z * forward.z < 1e-12f)
        return 0.0f;
    return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
}

} // namespace

CameraState VirtualCamera::State() const
{
    if (_hasState)
        return _state;
    CameraState state;
    if (GetObject() != nullptr) {
        state.position = GetTransform().Position();
        state.rotation = GetTransform().Rotation();
    }
    state.fieldOfView = lens.fieldOfView;
    state.nearClipPlane = lens.nearClipPlane;
    state.farClipPlane = lens.farClipPlane;
    return state;
}

void VirtualCamera::UpdateState(float dt)
{
    Transform& transform = GetTransform();
    Vector3 position = transform.Position();

    if (Object* target = Follow()) {
        const Transform& targetTransform = target->GetTransform();
        Quaternion frame = Quaternion::Identity();
        switch (follow.binding) {
        case FollowBinding::WorldSpace: break;
        case FollowBinding::LockToTargetWithWorldUp: {
            const float heading = HeadingOf(targetTransform.Forward());
            _heading = _hasPrevious ? _heading + Mathf::DeltaAngle(_heading, heading) * DampShare(follow.yawDamping, dt)
                                    : heading;
            frame = Quaternion::Euler(0.0f, _heading, 0.0f);
            break;
        }
        case FollowBinding::LockToTarget: frame = targetTransform.Rotation(); break;
        }
        const Vector3 desired = targetTransform.Position() + frame * follow.offset;
        if (!_hasPrevious) {
            _position = desired;
        } else {
            // Damp each axis in the binding frame: across, up and along the target.
            Vector3 local = Quaternion::Inverse(frame) * (desired - _position);
            local.x *= DampShare(follow.xDamping, dt);
            local.y *= DampShare(follow.yDamping, dt);
            local.z *= DampShare(follow.zDamping, dt);
            _position += frame * local;
        }
        position = _position;
        _hasPrevious = true;
    } else {
        _hasPrevious = false;
    }

    Quaternion rotation = transform.Rotation();
    if (Object* aim = LookAt()) {
        const Vector3 point = aim->GetTransform().Position() + lookAt.offset;
        const Vector3 direction = point - position;
        if (direction.SqrMagnitude() > 1e-8f) {
            rotation = Quaternion::LookRotation(direction, Vector3::Up());
            // Pitch so the target sits at screenY of the frame instead of the centre:
            // looking down by a moves it up the screen by tan(a) / tan(fov / 2) halves.
            const float halfFov = std::clamp(lens.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
            const float shift = (std::clamp(lookAt.screenY, 0.0f, 1.0f) - 0.5f) * 2.0f;
            const float pitch = std::atan(shift * std::tan(halfFov)) * Mathf::Rad2Deg;
            rotation = rotation * Quaternion::Euler(pitch, 0.0f, 0.0f);
        }
    }

    transform.SetPositionAndRotation(position, rotation);
    _state.position = position;
    _state.rotation = rotation;
    _state.fieldOfView = lens.fieldOfView;
    _state.nearClipPlane = lens.nearClipPlane;
    _state.farClipPlane = lens.farClipPlane;
    _hasState = true;
}

void VirtualCamera::OnEnable()
{
    VirtualCameraRegistry& registry = VirtualCameraRegistry::Of(GetWorld());
    registry.Add(*this);
    _activation = registry.NextStamp();
    _hasPrevious = false;
}

void VirtualCamera::OnDisable()
{
    if (auto* registry = GetWorld().GetSubsystem<VirtualCameraRegistry>())
        registry->Remove(*this);
}

} // namespace Engine
