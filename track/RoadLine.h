#pragma once

#include <utility>
#include <vector>

#include "engine/spline/SplineFwd.h"
#include "engine/spline/SplineSample.h"
#include "track/RoadPoint.h"

namespace CodeBase::Logic::Track {

// The centre line of one part's road surface as the surface stands when the
// line is made (rebuild the line whenever the surface may have changed). It
// is addressed three ways:
//   - a fraction 0..1 over the surface's clipped samples, every span between
//     two samples getting the same share 1/(n-1) whatever its length;
//   - a distance in metres from the first sample (straight distances between
//     the raw sample positions, along the spline centre);
//   - a percent: the surface's spline parameter, interpolated between samples.
// Road points lie on the road's top face: raised from the spline by the first
// channel's half block height and its vertical offset.
//
// A line with fewer than two samples is empty: Length() is 0 and it must not
// be sampled (At, SpanAt, PercentAt, FractionAt and FractionOfPercent throw
// std::logic_error then).
class RoadLine {
public:
    static constexpr int MinSamples = 2;
    static constexpr double LineStart = 0.0;
    static constexpr double LineEnd = 1.0;
    static constexpr float CubeHalf = 0.5f;

    explicit RoadLine(const Engine::SplineBlockGenerator& surface);
    // A line over given samples, for tools and tests.
    RoadLine(std::vector<Engine::SplineSample> samples, float halfThickness, float centerOffset);

    bool IsEmpty() const { return static_cast<int>(_samples.size()) < MinSamples; }
    // Metres from the first to the last sample; 0 when empty.
    float Length() const;
    int LastIndex() const { return static_cast<int>(_samples.size()) - 1; }

    RoadPoint At(double fraction) const;
    // Fraction of a distance in metres (clamped to the line).
    double FractionAt(float distance) const;
    // Spline parameter at a fraction, and back (the percent clamped to the
    // samples' range). FractionOfPercent throws std::invalid_argument when the
    // first sample's percent exceeds the last's.
    double PercentAt(double fraction) const;
    double FractionOfPercent(double percent) const;
    // The span (index of its first sample) and the position 0..1 within it.
    std::pair<int, double> SpanAt(double fraction) const;
    // The offset from the spline centre to the top face for a frame.
    Engine::Vector3 TopOffset(const Engine::Vector3& forward, const Engine::Vector3& up) const;

    // (half thickness, centre offset) of the surface's first channel; (0, 0)
    // without a channel.
    static std::pair<float, float> CubeOf(const Engine::SplineBlockGenerator& surface);
    // Cumulative straight distances between consecutive sample positions, from 0.
    static std::vector<float> DistancesAlong(const std::vector<Engine::SplineSample>& samples);

private:
    void RequireSamples(const char* operation) const;

    std::vector<Engine::SplineSample> _samples;
    std::vector<float> _distances;
    std::vector<double> _percents;
    float _halfThickness = 0.0f;
    float _centerOffset = 0.0f;
};

} // namespace CodeBase::Logic::Track
