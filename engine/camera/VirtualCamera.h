#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

// How a follow offset is read.
//   WorldSpace               offset along the world axes
//   LockToTargetWithWorldUp  offset turned by the target's heading (yaw) only
//   LockToTarget             offset turned by the target's full rotation
enum class FollowBinding { WorldSpace, LockToTargetWithWorldUp, LockToTarget };

// A camera pose request. The CameraBrain on the real camera makes the enabled
// virtual camera with the highest priority live (on a tie, the one enabled
// last) and blends to it when that changes.
//
// Each frame (driven by the brain) a virtual camera works out its pose:
//   position  with a follow target: the target's position plus `follow.offset`
//             (read per `follow.binding`), approached with per-axis damping;
//             without one: its own transform's position.
//   rotation  with a look-at target: aimed at the target (plus `lookAt.offset`),
//             tilted so the target appears at `lookAt.screenY` of the frame
//             height (0.5 = centre); without one: its own transform's rotation.
// and writes the pose to its own transform, so others can read where it looks.
//
// Damping values are in seconds: about the time to cover 99% of a move; 0 is
// rigid. After enabling or InvalidatePreviousState() the next pose is taken
// without damping.
class VirtualCamera final : public Component {
public:
    struct FollowSettings {
        Vector3 offset{0.0f, 4.0f, -10.0f};
        FollowBinding binding = FollowBinding::LockToTargetWithWorldUp;
        float xDamping = 1.0f; // across the binding frame
        float yDamping = 1.0f; // up
        float zDamping = 1.0f; // along
        float yawDamping = 0.0f; // of the heading the offset is turned by
    };
    struct LookAtSettings {
        Vector3 offset; // added to the target's position, world axes
        float screenY = 0.5f; // where the target appears, 0 bottom .. 1 top
    };
    struct Lens {
        float fieldOfView = 60.0f; // vertical degrees
        float nearClipPlane = 0.3f;
        float farClipPlane = 1000.0f;
    };

    FollowSettings follow;
    LookAtSettings lookAt;
    Lens lens;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    Object* Follow() const { return _follow.Get(); }
    void SetFollow(Object* target) { _follow = MakeHandle(target); }
    Object* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Object* target) { _lookAt = MakeHandle(target); }

    // The pose worked out last (the transform's pose before the first update).
    CameraState State() const;
    // Forget the previous pose: the next update jumps without damping.
    void InvalidatePreviousState() { _hasPrevious = false; }
    // Works out this frame's pose; dt in seconds (the brain calls it).
    void UpdateState(float dt);

    // Larger when enabled later; breaks priority ties.
    std::uint64_t ActivationStamp() const { return _activation; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    Handle<Object> _follow;
    Handle<Object> _lookAt;
    bool _hasPrevious = false;
    Vector3 _position;
    float _heading = 0.0f;
    CameraState _state;
    bool _hasState = false;
    std::uint64_t _activation = 0;
};

} // namespace Engine
