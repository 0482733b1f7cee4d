#include "track/TrackPath.h"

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

    const Engine::Vector3 pa = _points[static_cast<std::size_t>(a)];
    const Engine::Vector3 pb = _points[static_cast<std::size_t>(b)];
    const Engine::Vector3 span = pb - pa;
    const float spanLength = span.Magnitude();
    const Engine::Vector3 direction = spanLength > MinDirection ? span / spanLength : Engine::Vector3::Zero();
    const Engine::Vector3 projection = pa + direction * Engine::Vector3::Dot(position - pa, direction);
    const float sqrSpan = span.SqrMagnitude();
    if (sqrSpan > 0.0f)
        return static_cast<float>(a) / n + ((projection - pa).SqrMagnitude() / sqrSpan) / n;
    return static_cast<float>(a) / n;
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
