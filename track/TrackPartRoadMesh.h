#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineBlockGenerator.h"

namespace CodeBase::Logic::Track {

// A part's road surface (on the part's root): the block generator that lays
// the road along the part's road spline, and the road's width. The width of a
// part is channel 0's minimum block scale across; the road's local width at a
// point is Width() times the spline's width factor there.
class TrackPartRoadMesh : public Engine::Component {
public:
    static constexpr int FirstChannel = 0;

    TrackPartRoadMesh() = default;

    Engine::SplineBlockGenerator* Surface() const { return _surface.Get(); }
    void SetSurface(Engine::SplineBlockGenerator* surface) { _surface = Engine::MakeHandle(surface); }

    // Metres; 0 without a surface or channel.
    float Width() const;
    // Imposes a road width: every channel's minimum block scale becomes
    // (value, 1, 1), then the surface is rebuilt at once.
    void UpdateWidth(float value);

private:
    Engine::Handle<Engine::SplineBlockGenerator> _surface;
};

} // namespace CodeBase::Logic::Track
