#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace Engine {

// Put on the object of the real Camera. Every frame, after all components'
// LateUpdate have moved the targets (the world's late-update hook), the brain
// updates each enabled VirtualCamera, picks the live one (highest priority),
// and when it changes blends from the previous one to it with `defaultBlend`.
// The blended pose drives the object's transform and the Camera's field of
// view and clip planes.
//
// Blends run on scaled game time (so a slow-motion finish slows them too)
// unless ignoreTimeScale is set. A switch during a blend blends on from the
// pose reached so far.
class CameraBrain final : public Component {
public:
    CameraBlendDefinition defaultBlend{CameraBlendStyle::EaseInOut, 2.0f};
    bool ignoreTimeScale = false;

    // The live virtual camera after the last update, or null.
    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // Progress of the running blend, 0..1 (1 when none runs).
    float BlendWeight() const;
    // The pose applied last.
    const CameraState& Output() const { return _output; }

    // One update with dt seconds (the frame loop calls it with the frame's delta).
    void ManualUpdate(float dt);
    // The frame loop's call: ManualUpdate with the scaled or unscaled delta.
    void FrameUpdate();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const CameraState& state);

    Handle<VirtualCamera> _live;
    Handle<VirtualCamera> _from; // the outgoing camera; null when blending from a frozen pose
    CameraState _fromState;
    CameraBlendDefinition _blend;
    float _elapsed = 0.0f;
    bool _blending = false;
    bool _hasOutput = false;
    CameraState _output;
};

} // namespace Engine
