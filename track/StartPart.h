#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "track/ITrackPartLocation.h"

namespace CodeBase::Logic::Track {

// Placement of the first part of a track: 1 cm below the chain position; the
// next part starts at the end of its road.
class StartPart : public Engine::Component, public ITrackPartLocation {
public:
    static constexpr float VerticalOffset = -0.01f;

    StartPart() = default;

    Engine::Spline* RoadSpline() const { return _road.Get(); }
    void SetRoadSpline(Engine::Spline* spline) { _road = Engine::MakeHandle(spline); }

    Engine::Vector3 UpdatePosition(const Engine::Vector3& position) override;

private:
    Engine::Handle<Engine::Spline> _road;
};

} // namespace CodeBase::Logic::Track
