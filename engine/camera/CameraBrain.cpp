#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Engine {

void CameraBrain::OnEnable()
{
    VirtualCameraRegistry::Of(GetWorld()).Add(*this);
}

void CameraBrain::OnDisable()
{
    if (auto* registry = GetWorld().GetSubsystem<VirtualCameraRegistry>())
        registry->Remove(*this);
}

float CameraBrain::BlendWeight() const
{
    return _blending ? _blend.Weight(_elapsed) : 1.0f;
}

void CameraBrain::FrameUpdate()
{
    const Time& time = GetTime();
    ManualUpdate(ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
}

void CameraBrain::ManualUpdate(float dt)
{
    VirtualCameraRegistry& registry = VirtualCameraRegistry::Of(GetWorld());
    // Copy: a camera's update may enable or disable others.
    const std::vector<VirtualCamera*> cameras = registry.Cameras();
    for (VirtualCamera* camera : cameras)
        if (camera->IsActiveAndEnabled())
            camera->UpdateState(dt);

    VirtualCamera* live = registry.Live();
    VirtualCamera* previous = _live.Get();
    if (live != previous) {
        if (live != nullptr && _hasOutput && !defaultBlend.IsCut()) {
            // Blend on from what the screen shows now; follow the outgoing
            // camera only when no blend was under way.
            _from = _blending ? Handle<VirtualCamera>() : MakeHandle(previous);
            _fromState = _output;
            _blend = defaultBlend;
            _elapsed = 0.0f;
            _blending = true;
        } else {
            _blending = false;
        }
        _live = MakeHandle(live);
    } else if (_blending) {
        _elapsed += dt > 0.0f ? dt : 0.0f;
        // A blend's length is a sum of frame times; allow for their rounding so a
        // 1 s blend at 60 fps ends on frame 60, not 61.
        if (_elapsed >= _blend.time - 1e-4f)
            _blending = false;
    }
    if (live == nullptr)
        return;

    CameraState target = live->State();
    if (_blending) {
        if (VirtualCamera* from = _from.Get(); from != nullptr && from->IsActiveAndEnabled())
            _fromState = from->State();
        target = CameraState::Lerp(_fromState, target, _blend.Weight(_elapsed));
    }
    Apply(target);
}

void CameraBrain::Apply(const CameraState& state)
{
    _output = state;
    _hasOutput = true;
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(state.fieldOfView);
        camera->SetClipPlanes(state.nearClipPlane, state.farClipPlane);
    }
}

} // namespace Engine
