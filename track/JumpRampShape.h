#pragma once

#include <functional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// One cross-section of a jump ramp in the ramp's local space: the left and
// right edge points at ground level and the road's up there.
struct RampSection {
    Engine::Vector3 Left;
    Engine::Vector3 Right;
    Engine::Vector3 Up;

    // across 0 (left edge) .. 1 (right edge), clamped.
    Engine::Vector3 GroundAt(float across) const;
};

// Distance along the road from the ramp's start line (metres) -> section.
using RampSectionAt = std::function<RampSection(float distance)>;

// The ramp's longitudinal profile and where it is sampled. Height at a
// distance is Height x Profile(distance / Length); the default profile
// (keys (0, 0, tangents 0) and (1, 1, tangents 2)) is exactly t squared.
class JumpRampShape {
public:
    static constexpr int LipRows = 2; // intervals of the final lip

    // `segments` below 1 counts as 1; the lip is clamped to 0..length.
    JumpRampShape(float length, float height, Engine::AnimationCurve profile, int segments, float lipDepth);

    static Engine::AnimationCurve DefaultProfile();

    float Length() const { return _length; }
    float Height() const { return _height; }
    int Segments() const { return _segments; }
    float LipDepth() const { return _lipDepth; }
    float LipStart() const { return _length - _lipDepth; }
    const Engine::AnimationCurve& Profile() const { return _profile; }

    // Metres above the ground; the profile holds its end value beyond Length.
    float HeightAt(float distance) const;
    // steps + 1 evenly spaced distances from `from` to `to`.
    static std::vector<float> Rows(float from, float to, int steps);
    // The deck: Segments intervals up to the lip, then the lip's 2 (repeats dropped).
    std::vector<float> DeckRows() const;
    // The walls: Segments + 2 intervals over the whole length.
    std::vector<float> WallRows() const;

private:
    float _length;
    float _height;
    Engine::AnimationCurve _profile;
    int _segments;
    float _lipDepth;
};

} // namespace CodeBase::Logic::Track
