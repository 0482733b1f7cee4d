#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

// One key of an AnimationCurve: the value at a time and the slopes (value per
// unit of time) arriving at it (inTangent) and leaving it (outTangent).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_)
        , value(value_)
        , inTangent(inTangent_)
        , outTangent(outTangent_)
    {
    }
    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// An authored curve: keys sorted by time, joined by cubic Hermite segments
// that use the left key's outTangent and the right key's inTangent. Before
// the first key the curve holds the first value, after the last key the last
// value. An empty curve evaluates to 0; a one-key curve to its value.
// An infinite tangent makes its segment a step (it holds the left value).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys)
        : AnimationCurve(std::vector<Keyframe>(keys))
    {
    }

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A flat curve at value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Zero-slope S-curve between the two points.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index; a key at a time
    // that already has one is refused and -1 returned.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key index with key (re-sorting) and returns its new index.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys.at(static_cast<std::size_t>(index)); }

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
