/*
 * Converts between metres on the whole track, metres within this part and the 0 to 1 share its
 * spline is sampled by. The length, measured on demand, underlies the interval, the share and
 * newly added reserved stretches, so the road must be set before these are asked for.
 */
#include "track/PartPath.h"

namespace CodeBase::Logic::Track {

float PartPath::Length()
{
    // 0 counts as "not measured yet", so a road that had no points when first
    // asked is measured again later.
    if (_length == 0.0f) {
        if (const Engine::Spline* spline = _spline.Get())
            _length = static_cast<float>(spline->Length(0.0, 1.0));
    }
    return _length;
}

void PartPath::UpdateSegment(float begin)
{
    _segment = PathSegment{begin, begin + Length()};
}

float PartPath::WorldToLocalNormalized(float distance)
{
    const float length = Length();
    if (length <= 0.0f)
        return 0.0f;
    // The share is not clamped: with an interval of 100..150, 125 gives 0.5 and 160 gives 1.2.
    return (distance - _segment.Begin) / length;
}

Engine::Vector3 PartPath::GetPositionAt(float t) const
{
    const Engine::Spline* spline = _spline.Get();
    return spline ? spline->EvaluatePosition(t) : GetTransform().Position();
}

Engine::SplineSample PartPath::GetResultAt(float t) const
{
    if (const Engine::Spline* spline = _spline.Get())
        return spline->Evaluate(t);
    Engine::SplineSample sample;
    sample.position = GetTransform().Position();
    return sample;
}

Engine::SplineSample PartPath::GetResultAtWorldPoint(float distance)
{
    return GetResultAt(WorldToLocalNormalized(distance));
}

void PartPath::AddNormalizedSubSegment(float begin, float end)
{
    const float length = Length();
    // On a part 50 m long, shares 0.2 to 0.4 reserve 10 to 20 m from its start.
    const PathSegment added{length * begin, length * end};
    for (PathSegment& existing : _subSegments) {
        if (existing.IntersectsWith(added)) {
            existing.Join(added);
            return;
        }
    }
    _subSegments.push_back(added);
}

float PartPath::ClosestAvailablePointTo(float distance) const
{
    // Reserved stretches are kept in the part's own metres, so the distance is converted first and
    // the result converted back.
    float local = _segment.WorldToLocal(distance);
    for (const PathSegment& reserved : _subSegments) {
        if (reserved.Contains(local)) {
            local = reserved.NearEdgeTo(local);
            break;
        }
    }
    return _segment.LocalToWorld(local);
}

} // namespace CodeBase::Logic::Track
