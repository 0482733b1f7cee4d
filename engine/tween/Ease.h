#pragma once

namespace Engine {

// How a tween's progress (time 0..1) maps to its value's progress. "In"
// starts slowly, "Out" ends slowly, "InOut" does both. The default of every
// tween is OutQuad.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

// Back easings overshoot by this much unless told otherwise (about 10 %).
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased progress at time t (0..1; values outside are clamped). Every
// easing gives 0 at t = 0 and 1 at t = 1. `overshootOrAmplitude` is the
// overshoot of the Back easings and the amplitude of the Elastic ones
// (amplitudes below 1 count as 1); `period` is the Elastic period as a
// fraction of the tween (0 or less: 0.3, and 0.45 for InOutElastic).
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f);

} // namespace Easing
} // namespace Engine
