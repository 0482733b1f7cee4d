#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// How the brain moves from one live virtual camera to the next.
//   Cut        jump at once
//   Linear     constant speed
//   EaseInOut  leave gently, arrive gently (smoothstep: half-way at half time)
//   EaseIn     leave at full speed, settle gently on the new camera
//   EaseOut    leave gently, arrive at full speed
enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f; // seconds; 0 (or Cut) switches at once

    // The share of the new camera after `elapsed` seconds, 0..1.
    float Weight(float elapsed) const;
    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
};

// A camera pose: what a virtual camera asks for and what the brain applies.
struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Position, field of view and clip planes linearly, rotation by slerp; t 0..1.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

} // namespace Engine
