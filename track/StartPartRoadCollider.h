#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplinePathGenerator.h"
#include "track/ITrackPartRoadCollider.h"

namespace CodeBase::Logic::Track {

// The road collision of a start part: one flat strip along the road, 1 m
// wider than the road, in a mesh collider beside the strip generator.
class StartPartRoadCollider : public Engine::Component, public ITrackPartRoadCollider {
public:
    static constexpr float ExtraWidth = 1.0f; // metres beyond the road width

    StartPartRoadCollider() = default;

    Engine::SplinePathGenerator* Strip() const { return _strip.Get(); }
    void SetStrip(Engine::SplinePathGenerator* strip) { _strip = Engine::MakeHandle(strip); }

    // Sets the strip's width to roadWidth + 1, rebuilds it at once and hands
    // the new mesh to the mesh collider on the strip's object.
    void Construct(float roadWidth) override;

private:
    Engine::Handle<Engine::SplinePathGenerator> _strip;
};

} // namespace CodeBase::Logic::Track
