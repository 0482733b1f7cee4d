#include "track/TrackPath.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace CodeBase::Logic::Track {

TrackPath::TrackPath(std::vector<PartPath*> parts, std::vector<Engine::Vector3> samplePoints, float length)
    : _points(std::move(samplePoints))
    , _length(length)
{
    _xs.reserve(_points.size());
    _ys.reserve(_points.size());
    _zs.reserve(_points.size());
    for (const Engine::Vector3& point : _points) {
        _xs.push_back(point.x);
        _ys.push_back(point.y);
        _zs.push_back(point.z);
    }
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

    const int nearest = NearestPoint(position);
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

// The first of the points nearest to position, as a scan in order finds it
// (a distance that is not a number is never nearer). Four distances at a time,
// each lane worked out as (position - point).SqrMagnitude() does it, so the
// sums are the same to the last bit; a group with none nearer than the best
// so far is passed over whole.
int TrackPath::NearestPoint(const Engine::Vector3& position) const
{
    using Float4 = float __attribute__((vector_size(16)));
    using Int4 = int __attribute__((vector_size(16)));
    const int count = static_cast<int>(_xs.size());
    const auto distance = [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        const float dx = position.x - _xs[at];
        const float dy = position.y - _ys[at];
        const float dz = position.z - _zs[at];
        return dx * dx + dy * dy + dz * dz;
    };
    const auto load = [](const std::vector<float>& axis, int i) {
        Float4 lanes;
        std::memcpy(&lanes, axis.data() + i, sizeof lanes);
        return lanes;
    };
    const Float4 px = {position.x, position.x, position.x, position.x};
    const Float4 py = {position.y, position.y, position.y, position.y};
    const Float4 pz = {position.z, position.z, position.z, position.z};

    int nearest = 0;
    float best = distance(0);
    int i = 1;
    for (; i + 4 <= count; i += 4) {
        const Float4 dx = px - load(_xs, i);
        const Float4 dy = py - load(_ys, i);
        const Float4 dz = pz - load(_zs, i);
        const Float4 d = dx * dx + dy * dy + dz * dz;
        const Float4 bests = {best, best, best, best};
        const Int4 nearer = d < bests;
        if (!(nearer[0] | nearer[1] | nearer[2] | nearer[3]))
            continue;
        for (int k = 0; k < 4; ++k) {
            if (d[k] < best) {
                best = d[k];
                nearest = i + k;
            }
        }
    }
    for (; i < count; ++i) {
        const float d = distance(i);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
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
