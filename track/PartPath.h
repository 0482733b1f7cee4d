#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "track/IPartPath.h"
#include "track/PathSegment.h"

namespace CodeBase::Logic::Track {

// A part's road as a piece of the whole track (on the part's root): its road
// spline, its interval in metres on the track, and the reserved stretches of
// it (drift zones, coin runs) where no checkpoint may stand.
//
// The track path builder gives every part its interval (UpdateSegment) once
// all parts are placed; before that the interval is 0..0.
class PartPath : public Engine::Component, public IPartPath {
public:
    PartPath() = default;

    // --- set-up (the part template) ---------------------------------------------------------
    void SetRoadSpline(Engine::Spline* spline) { _spline = Engine::MakeHandle(spline); }
    // Authored reserved stretches in metres from the part's own start.
    void SetSubSegments(std::vector<PathSegment> segments) { _subSegments = std::move(segments); }

    // --- the part on the track --------------------------------------------------------------
    Engine::Spline* RoadSpline() const override { return _spline.Get(); }
    // The road's arc length in metres, measured the first time it is asked
    // for (the road must stand where it will stay) and kept; 0 without a road.
    float Length() override;
    // The interval becomes [begin, begin + Length()].
    void UpdateSegment(float begin);
    const PathSegment& Segment() const { return _segment; }
    bool Contains(float distance) const override { return _segment.Contains(distance); }
    float WorldToLocalNormalized(float distance) override;

    // --- the road -------------------------------------------------------------------------------
    Engine::Vector3 GetPositionAt(float t) const override;
    Engine::SplineSample GetResultAt(float t) const override;
    Engine::SplineSample GetResultAtWorldPoint(float distance) override;

    // --- reserved stretches -------------------------------------------------------------------
    // Reserves begin..end, given as shares (0..1) of the part's length. The
    // first reserved stretch it touches (in list order) is widened to cover
    // both; otherwise it is appended. A widened stretch is not merged again
    // with others it now reaches.
    void AddNormalizedSubSegment(float begin, float end);
    const std::vector<PathSegment>& SubSegments() const { return _subSegments; }
    // The distance itself, or the nearer edge of the first reserved stretch
    // that holds it (its beginning on a tie).
    float ClosestAvailablePointTo(float distance) const override;

private:
    Engine::Handle<Engine::Spline> _spline;
    std::vector<PathSegment> _subSegments;
    PathSegment _segment;
    float _length = 0.0f;
};

} // namespace CodeBase::Logic::Track
