#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "track/ITrackPartLocation.h"

namespace CodeBase::Logic::Track {

// Placement of a race part: 5 cm below the chain position (or level with it
// when the default offset is switched off), so that each part's road starts
// just under the end of the previous one and a car never catches a lip; the
// next part starts at the end of its road. The offsets add up along the track.
class RacePart : public Engine::Component, public ITrackPartLocation {
public:
    static constexpr float DefaultVerticalOffset = -0.05f;
    static constexpr float ReducedVerticalOffset = 0.0f;

    RacePart() = default;
    explicit RacePart(bool defaultOffset)
        : _defaultOffset(defaultOffset)
    {
    }

    bool DefaultOffset() const { return _defaultOffset; }
    float VerticalOffset() const { return _defaultOffset ? DefaultVerticalOffset : ReducedVerticalOffset; }
    Engine::Spline* RoadSpline() const { return _road.Get(); }
    void SetRoadSpline(Engine::Spline* spline) { _road = Engine::MakeHandle(spline); }

    Engine::Vector3 UpdatePosition(const Engine::Vector3& position) override;

private:
    bool _defaultOffset = true;
    Engine::Handle<Engine::Spline> _road;
};

} // namespace CodeBase::Logic::Track
