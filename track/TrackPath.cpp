#include "track/TrackPath.h"

#include <algorithm>
#include <optional>

namespace CodeBase::Logic::Track {

TrackPath::TrackPath(std::vector<PartPath*> parts, std::vector<Engine::Vector3> samplePoints, float length)
    : _points(std::move(samplePoints))
    , _length(length)
{
    _parts.reserve(parts.size());
    for (PartPath* part : parts)
        _parts.push_back(Engine::MakeHandle(part));
}

IPartPath* TrackPath::PartAt(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return _parts[static_cast<std::size_t>(index)].Get();
}

IPartPath* TrackPath::GetPartPathAt(float distance) const
{
    for (const auto& part : _parts) {
        if (PartPath* path = part.Get(); path && path->Contains(distance))
            return path;
    }
    return PartAt(0);
}

Engine::SplineSample TrackPath::GetResultAt(float distance) const
{
    IPartPath* part = GetPartPathAt(distance);
    if (!part)
        return {};
    return part->GetResultAt(part->WorldToLocalNormalized(distance));
}

Engine::SplineSample TrackPath::GetResultAt(int partIndex, float t) const
{
    IPartPath* part = PartAt(partIndex);
    return part ? part->GetResultAt(t) : Engine::SplineSample{};
}

float TrackPath::ProgressionNormalizedAt(const Engine::Vector3& position, bool accurate) const
{
    const int count = static_cast<int>(_points.size());
    if (count == 0)
        return 0.0f;
    auto sqrDistance = [&](int index) { return (position - _points[static_cast<std::size_t>(index)]).SqrMagnitude(); };

    int nearest = 0;
    float best = sqrDistance(0);
    for (int i = 1; i < count; ++i) {
        const float d = sqrDistance(i);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const float n = static_cast<float>(count);
    if (!accurate)
        return static_cast<float>(nearest) / n;

    const int prev = nearest > 0 ? nearest - 1 : 0;
    const int next = nearest < count - 1 ? nearest + 1 : count - 1;
    int a = nearest;
    int b = next;
    if (sqrDistance(next) > sqrDistance(prev)) {
        a = prev;
        b = prev == nearest ? nearest + 1 : nearest;
    }
    // b may step past the last point only on a single-point track; stay inside.
    if (b >= count)
        b = count - 1;

    // How far along the span a..b the position lies, in spans (unbounded,
    // signed); nullopt for a span of no length.
    auto along = [&](int from, int to) -> std::optional<float> {
        const Engine::Vector3 span = _points[static_cast<std::size_t>(to)] - _points[static_cast<std::size_t>(from)];
        const float spanLength = span.Magnitude();
        if (!(spanLength > MinDirection))
            return std::nullopt;
        const Engine::Vector3 offset = position - _points[static_cast<std::size_t>(from)];
        return Engine::Vector3::Dot(offset, span / spanLength) / spanLength;
    };
    std::optional<float> s = along(a, b);
    if (!s)
        return static_cast<float>(a) / n;
    // Every part is sampled at the same steps of its own spline, so where a
    // short part meets a long one the spacing changes many times over, and
    // the nearer neighbour of the nearest point can lie on the far side of
    // the position: a car just past the last close-set sample would be
    // projected far beyond it, read as many samples ahead, and fall back
    // once the next sample became the nearer one. Read it along the span it
    // actually lies on, and never beyond that span's ends.
    if (nearest > a && *s > 1.0f && nearest + 1 < count) {
        if (const std::optional<float> ahead = along(nearest, nearest + 1)) {
            a = nearest;
            s = ahead;
        }
    } else if (a == nearest && nearest > 0 && *s < 0.0f) {
        if (const std::optional<float> behind = along(nearest - 1, nearest)) {
            a = nearest - 1;
            s = behind;
        }
    }
    // Behind the first point there is no earlier span: there the distance
    // counts without its sign, up to one span (the gate's own point is
    // doubled by the start road's first sample, so the grid reads 0).
    const float share = std::clamp(*s, a == 0 ? -1.0f : 0.0f, 1.0f);
    return (static_cast<float>(a) + share * share) / n;
}

TrackPathBuilder::TrackPathBuilder(std::vector<PartPath*> parts, const Engine::Vector3& startGate)
    : _parts(std::move(parts))
    , _startGate(startGate)
{
}

TrackPath TrackPathBuilder::Build()
{
    _length = 0.0f;
    for (PartPath* part : _parts) {
        part->UpdateSegment(_length);
        _length += part->Length();
    }

    std::vector<Engine::Vector3> points;
    points.push_back(_startGate);
    float t = 0.0f;
    std::size_t index = 0;
    while (index < _parts.size()) {
        points.push_back(_parts[index]->GetPositionAt(t));
        t += TrackPath::SampleStep;
        if (!(t < 1.0f)) {
            ++index;
            t -= 1.0f;
        }
    }
    return TrackPath(_parts, std::move(points), _length);
}

} // namespace CodeBase::Logic::Track
