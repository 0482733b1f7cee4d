/*
 * Keeps a list of keys sorted by time and samples it as a smooth curve. The constructor sorts
 * once; after that AddKey inserts at the right place and MoveKey removes and then adds, so the
 * binary searches can rely on the order. Evaluate settles the empty list and both ends before it
 * blends the two keys around the time.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
    : _keys(std::move(keys))
{
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // A zero span would make the slope divide by zero, so one key holding valueStart stands for
    // the whole curve.
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Giving both inner tangents the chord's slope reduces the cubic to a line: (0, 10) to (4, 30)
    // has slope 5, so time 1 gives 15.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    // NaN fails both range checks below, and the search would then return end(), which must not be
    // dereferenced.
    if (std::isnan(time))
        return _keys.front().value;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // First key strictly after time; the segment is [right - 1, right].
    const auto right
        = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The range checks leave a key on either side, and k0.time <= time < k1.time keeps dt above
    // zero even when keys share a time.
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float dt = k1.time - k0.time;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;

    const float t = (time - k0.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Hermite basis; tangents are per unit of time, so scale them by the span.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key)
{
    const auto at
        = std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time)
        return -1;
    const auto inserted = _keys.insert(at, key);
    return static_cast<int>(inserted - _keys.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key)
{
    // A bad index throws here, before anything has changed. The returned index counts without the
    // old key, and landing on another key's time leaves the curve one key shorter.
    RemoveKey(index);
    const int added = AddKey(key);
    if (added >= 0)
        return added;
    // Another key sits at that time: replace it, as moving onto it asks for.
    const auto at
        = std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    *at = key;
    return static_cast<int>(at - _keys.begin());
}

void AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= Length())
        throw std::out_of_range("AnimationCurve::RemoveKey: index out of range");
    _keys.erase(_keys.begin() + index);
}

} // namespace Engine
