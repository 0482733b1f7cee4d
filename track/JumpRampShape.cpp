/*
 * Samples a ramp's height curve and lists the distances at which its cross-sections are taken. The
 * constructor bounds the segment count and the lip first, so the row methods work from at least
 * one interval and, on a ramp of positive length, a lip that fits it.
 */
#include "track/JumpRampShape.h"

#include <algorithm>

namespace CodeBase::Logic::Track {

Engine::Vector3 RampSection::GroundAt(float across) const
{
    return Left + (Right - Left) * std::clamp(across, 0.0f, 1.0f);
}

JumpRampShape::JumpRampShape(float length, float height, Engine::AnimationCurve profile, int segments, float lipDepth)
    : _length(length)
    , _height(height)
    , _profile(std::move(profile))
    , _segments(std::max(segments, 1))
    , _lipDepth(std::clamp(lipDepth, 0.0f, std::max(length, 0.0f)))
{
}

Engine::AnimationCurve JumpRampShape::DefaultProfile()
{
    return Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Engine::Keyframe(1.0f, 1.0f, 2.0f, 2.0f)};
}

float JumpRampShape::HeightAt(float distance) const
{
    // Written as a negated test so that a NaN length also gives 0 instead of reaching the
    // division.
    if (!(_length > 0.0f))
        return 0.0f;
    return _height * _profile.Evaluate(distance / _length);
}

std::vector<float> JumpRampShape::Rows(float from, float to, int steps)
{
    const int count = std::max(steps, 1);
    std::vector<float> rows;
    rows.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i)
        rows.push_back(from + (to - from) * std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.0f, 1.0f));
    return rows;
}

std::vector<float> JumpRampShape::DeckRows() const
{
    std::vector<float> all = Rows(0.0f, LipStart(), _segments);
    const std::vector<float> lip = Rows(LipStart(), _length, LipRows);
    // The lip's first row equals the last row before it, so it is skipped.
    all.insert(all.end(), lip.begin() + 1, lip.end());
    std::vector<float> rows;
    // With a lip depth of 0 the lip's rows all equal the length; the exact comparison drops them,
    // leaving no zero-length strips.
    for (float d : all) {
        if (std::find(rows.begin(), rows.end(), d) == rows.end())
            rows.push_back(d);
    }
    return rows;
}

std::vector<float> JumpRampShape::WallRows() const
{
    return Rows(0.0f, _length, _segments + 2);
}

} // namespace CodeBase::Logic::Track
