/*
 * Turns a track path into evenly spaced points, from which the flat outline and the lowest height
 * are both derived.
 */
#include "trials/TrackPathSampling.h"

#include <algorithm>
#include <cmath>

#include "engine/spline/SplineSample.h"
#include "track/TrackPath.h"

namespace CodeBase::Logic::Trials {

std::vector<Engine::Vector3> TrackPathSampling::Sample(const Track::TrackPath& path, float step)
{
    const float length = path.Length();
    // A length of 10 with step 4 gives n = 3 and samples at 0, 4, 8 and 10. A step or length of
    // zero or less gives n = 0, which is a single sample at distance 0.
    const int n = step > 0.0f && length > 0.0f ? static_cast<int>(std::ceil(length / step)) : 0;
    std::vector<Engine::Vector3> samples;
    samples.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        samples.push_back(path.GetResultAt(std::min(static_cast<float>(i) * step, length)).position);
    return samples;
}

std::vector<Engine::Vector2> TrackPathSampling::SampleFlat(const Track::TrackPath& path, float step)
{
    std::vector<Engine::Vector2> flat;
    for (const Engine::Vector3& p : Sample(path, step))
        flat.emplace_back(p.x, p.z);
    return flat;
}

// Looks only at the samples, so a dip between two of them is missed; a smaller step finds it.
float TrackPathSampling::LowestHeight(const Track::TrackPath& path, float step)
{
    const std::vector<Engine::Vector3> samples = Sample(path, step);
    if (samples.empty())
        return 0.0f;
    float lowest = samples.front().y;
    for (const Engine::Vector3& p : samples)
        lowest = std::min(lowest, p.y);
    return lowest;
}

} // namespace CodeBase::Logic::Trials
