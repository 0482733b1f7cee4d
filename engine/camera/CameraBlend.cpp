/*
 * Computes how far a camera blend has come and mixes two camera poses by that share.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CameraBlendDefinition::Weight(float elapsed) const
{
    // Leaves before the division below: a zero, negative or NaN time counts as a cut.
    if (IsCut())
        return 1.0f;
    const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    switch (style) {
    case CameraBlendStyle::Linear: return t;
    // At t = 0.25 this is 0.0625 * 2.5 = 0.15625.
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    // Cubic Hermite curves from 0 to 1: slope 1 then 0, and slope 0 then 1.
    case CameraBlendStyle::EaseIn: return t + t * t - t * t * t;
    // The mirror image of EaseIn: at t = 0.5 this gives 0.375 and EaseIn 0.625, which add up to 1.
    case CameraBlendStyle::EaseOut: return 2.0f * t * t - t * t * t;
    case CameraBlendStyle::Cut: break;
    }
    return 1.0f;
}

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t)
{
    // Clamped once here, as the position uses an unclamped lerp and would overshoot.
    const float k = std::clamp(t, 0.0f, 1.0f);
    CameraState state;
    state.position = Vector3::LerpUnclamped(from.position, to.position, k);
    state.rotation = Quaternion::Slerp(from.rotation, to.rotation, k);
    state.fieldOfView = Mathf::Lerp(from.fieldOfView, to.fieldOfView, k);
    state.nearClipPlane = Mathf::Lerp(from.nearClipPlane, to.nearClipPlane, k);
    state.farClipPlane = Mathf::Lerp(from.farClipPlane, to.farClipPlane, k);
    return state;
}

} // namespace Engine
