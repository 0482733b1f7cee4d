/*
 * Turns waypoints into a table of samples with their running distance, built once in the
 * constructor. Evaluate gives the raw curve by segment and t, while PointAt searches the table by
 * distance and blends between two neighbouring samples.
 */
#include "race/CatmullRomPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace CodeBase::Race {

CatmullRomPath::CatmullRomPath(std::vector<Engine::Vector3> points, int resolution)
    : _points(std::move(points))
{
    if (_points.empty())
        throw std::invalid_argument("CatmullRomPath needs at least one point");
    resolution = std::max(resolution, 1);
    _samples.push_back(_points.front());
    _distances.push_back(0.0f);
    const int segments = static_cast<int>(_points.size()) - 1;
    for (int s = 0; s < segments; ++s) {
        // Starts at 1 because t = 0 is the previous segment's end, already stored.
        for (int i = 1; i <= resolution; ++i) {
            const Engine::Vector3 p = Evaluate(s, static_cast<float>(i) / static_cast<float>(resolution));
            _length += (p - _samples.back()).Magnitude();
            _samples.push_back(p);
            _distances.push_back(_length);
        }
    }
}

Engine::Vector3 CatmullRomPath::Evaluate(int segment, float t) const
{
    const int last = static_cast<int>(_points.size()) - 1;
    if (last == 0)
        return _points.front();
    segment = std::clamp(segment, 0, last - 1);
    const Engine::Vector3& p1 = _points[static_cast<std::size_t>(segment)];
    const Engine::Vector3& p2 = _points[static_cast<std::size_t>(segment + 1)];
    // A missing neighbour is mirrored: with p1 = 0 and p2 = 10, p0 becomes -10.
    const Engine::Vector3 p0 = segment > 0 ? _points[static_cast<std::size_t>(segment - 1)] : p1 * 2.0f - p2;
    const Engine::Vector3 p3 = segment + 1 < last ? _points[static_cast<std::size_t>(segment + 2)] : p2 * 2.0f - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2
               + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3)
        * 0.5f;
}

Engine::Vector3 CatmullRomPath::PointAt(float share) const
{
    // Written as a negated comparison so that NaN also gives the start.
    if (!(share > 0.0f) || _length <= 0.0f)
        return _samples.front();
    if (share >= 1.0f)
        return _samples.back();
    const float distance = share * _length;
    // The first distance is 0 and the target is above 0, so i is at least 1. With samples at 0, 5
    // and 10 m, share 0.25 means 2.5 m: i = 1, t = 0.5.
    const auto after = std::upper_bound(_distances.begin(), _distances.end(), distance);
    const std::size_t i = static_cast<std::size_t>(after - _distances.begin());
    if (i >= _samples.size())
        return _samples.back();
    const float from = _distances[i - 1];
    const float piece = _distances[i] - from;
    const float t = piece > 0.0f ? (distance - from) / piece : 0.0f;
    return _samples[i - 1] + (_samples[i] - _samples[i - 1]) * t;
}

} // namespace CodeBase::Race
