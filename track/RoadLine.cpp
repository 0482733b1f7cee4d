/*
 * Answers questions about a road's centre line from a fixed set of spline samples. The constructor
 * derives cumulative distances and percents into arrays parallel to the samples, so a span index
 * found in one array holds for the others. At and PercentAt go from a fraction to a span through
 * SpanAt, while FractionAt and FractionOfPercent search an array with SpanOf and turn span index
 * plus local position back into a fraction. Nothing changes after construction, so queries may
 * come in any order.
 */
#include "track/RoadLine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/spline/SplineBlockGenerator.h"

namespace CodeBase::Logic::Track {

namespace {

constexpr float MinLength = 1e-5f;

Engine::Vector3 Blend(const Engine::Vector3& a, const Engine::Vector3& b, float t)
{
    return Engine::Vector3::Lerp(a, b, t); // clamps t to 0..1
}

// Too short a vector has no dependable direction and would blow up in the division, so it becomes
// zero. That is why a RoadPoint's axes are unit or zero.
Engine::Vector3 Normalise(const Engine::Vector3& v)
{
    const float length = v.Magnitude();
    return length > MinLength ? v / length : Engine::Vector3::Zero();
}

float BlendNumber(float a, float b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// The span of a value in an ascending sequence, as the binary search of the
// original tools found it: the found index - 1, or the insertion index - 1.
template <typename T> int SpanOf(const std::vector<T>& values, T value)
{
    // A value equal to an entry falls in the span that ends there: in 0, 1, 1, 3 the value 1 gives
    // span 0 and the value 2 gives span 2.
    const auto lower = std::lower_bound(values.begin(), values.end(), value);
    const int index = static_cast<int>(lower - values.begin());
    const int last = static_cast<int>(values.size()) - 2;
    // A value at or below the first entry would give -1, hence the lower bound. The max keeps the
    // upper bound from dropping below it, which std::clamp does not allow.
    return std::clamp(index - 1, 0, std::max(last, 0));
}

} // namespace

RoadLine::RoadLine(const Engine::SplineBlockGenerator& surface)
    : RoadLine(surface.ClippedSamples(), CubeOf(surface).first, CubeOf(surface).second)
{
}

RoadLine::RoadLine(std::vector<Engine::SplineSample> samples, float halfThickness, float centerOffset)
    : _samples(std::move(samples))
    , _halfThickness(halfThickness)
    , _centerOffset(centerOffset)
{
    // Reads the member, since the parameter has already been moved from.
    _distances = DistancesAlong(_samples);
    _percents.reserve(_samples.size());
    for (const Engine::SplineSample& sample : _samples)
        _percents.push_back(sample.percent);
}

std::pair<float, float> RoadLine::CubeOf(const Engine::SplineBlockGenerator& surface)
{
    if (surface.ChannelCount() == 0)
        return {0.0f, 0.0f};
    const Engine::SplineBlockChannel& first = surface.GetChannel(0);
    return {first.minScale.y * CubeHalf, first.minOffset.y};
}

std::vector<float> RoadLine::DistancesAlong(const std::vector<Engine::SplineSample>& samples)
{
    std::vector<float> distances;
    distances.reserve(samples.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i > 0)
            total += Engine::Vector3::Distance(samples[i - 1].position, samples[i].position);
        distances.push_back(total);
    }
    return distances;
}

float RoadLine::Length() const
{
    return IsEmpty() ? 0.0f : _distances.back();
}

void RoadLine::RequireSamples(const char* operation) const
{
    if (IsEmpty())
        throw std::logic_error(std::string("RoadLine::") + operation + " needs at least two samples");
}

std::pair<int, double> RoadLine::SpanAt(double fraction) const
{
    RequireSamples("SpanAt");
    // std::clamp lets NaN through, and converting NaN to int is undefined, so NaN is sent to the
    // line's start.
    const double f = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const int n = static_cast<int>(_samples.size());
    const double s = f * static_cast<double>(n - 1);
    // Keeps fraction 1 in the last span: with three samples s is 2, i becomes 1 and the local
    // position 1.0. Without the min, callers reading sample i + 1 would run past the end.
    const int i = std::min(static_cast<int>(std::floor(s)), n - 2);
    return {i, s - static_cast<double>(i)};
}

Engine::Vector3 RoadLine::TopOffset(const Engine::Vector3& forward, const Engine::Vector3& up) const
{
    Engine::Vector3 u = up;
    const float along = Engine::Vector3::Dot(forward, forward);
    // Takes out the part of up that runs along forward, so the thickness is measured square to the
    // road. Dividing by forward's squared length means it need not be unit; a zero forward skips
    // the step.
    if (along > 0.0f)
        u = up - forward * (Engine::Vector3::Dot(forward, up) / along);
    u = Normalise(u);
    // The half thickness follows the squared-off direction, the centre offset the up vector as
    // given.
    return u * _halfThickness + up * _centerOffset;
}

RoadPoint RoadLine::At(double fraction) const
{
    RequireSamples("At");
    const auto [i, local] = SpanAt(fraction);
    const float t = std::clamp(static_cast<float>(local), 0.0f, 1.0f);
    const Engine::SplineSample& a = _samples[static_cast<std::size_t>(i)];
    const Engine::SplineSample& b = _samples[static_cast<std::size_t>(i) + 1];

    RoadPoint point;
    // Blending two unit vectors that differ gives a shorter one, so each axis is normalised again.
    // Forward and Up must be ready before TopOffset is called.
    point.Forward = Normalise(Blend(a.forward, b.forward, t));
    point.Up = Normalise(Blend(a.up, b.up, t));
    const Engine::Vector3 offset = TopOffset(point.Forward, point.Up);
    point.Right = Normalise(Blend(a.right, b.right, t));
    point.Position = Blend(a.position, b.position, t) + offset;
    point.Size = BlendNumber(a.size, b.size, t);
    point.Distance
        = BlendNumber(_distances[static_cast<std::size_t>(i)], _distances[static_cast<std::size_t>(i) + 1], t);
    return point;
}

double RoadLine::FractionAt(float distance) const
{
    RequireSamples("FractionAt");
    const float d = std::clamp(distance, 0.0f, Length());
    const int i = SpanOf(_distances, d);
    const float d0 = _distances[static_cast<std::size_t>(i)];
    const float d1 = _distances[static_cast<std::size_t>(i) + 1];
    // A span can have no length, for example at distance 0 when the first two samples coincide; t
    // is then 0 instead of a division by zero.
    const float t = d1 == d0 ? 0.0f : std::clamp((d - d0) / (d1 - d0), 0.0f, 1.0f);
    const float fraction = (static_cast<float>(i) + t) / static_cast<float>(LastIndex());
    return static_cast<double>(fraction);
}

double RoadLine::PercentAt(double fraction) const
{
    RequireSamples("PercentAt");
    const auto [i, t] = SpanAt(fraction);
    const double p0 = _percents[static_cast<std::size_t>(i)];
    const double p1 = _percents[static_cast<std::size_t>(i) + 1];
    return p0 + (p1 - p0) * t;
}

double RoadLine::FractionOfPercent(double percent) const
{
    RequireSamples("FractionOfPercent");
    const double first = _percents.front();
    const double last = _percents.back();
    // Checked before the clamp, whose lower bound may not exceed its upper one. Just the two end
    // samples are compared; the search also relies on those between being ascending.
    if (first > last)
        throw std::invalid_argument("RoadLine::FractionOfPercent: the samples' percents run backwards");
    const double p = std::clamp(percent, first, last);
    const int i = SpanOf(_percents, p);
    const double p0 = _percents[static_cast<std::size_t>(i)];
    const double p1 = _percents[static_cast<std::size_t>(i) + 1];
    // With percents 0.2, 0.4, 0.8 the value 0.6 lies in span 1 at t = 0.5, which gives (1 + 0.5) /
    // 2 = 0.75.
    const double t = p1 - p0 > 0.0 ? (p - p0) / (p1 - p0) : 0.0;
    return (static_cast<double>(i) + t) / static_cast<double>(LastIndex());
}

} // namespace CodeBase::Logic::Track
