#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/TrackFwd.h"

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
    // (value, 1, 1), then the surface is laid at once (Lay).
    void UpdateWidth(float value);
    // Lays the surface at the width it has. Standing on its road in a part
    // that is only moved, it shows the mesh the template's store holds for
    // the width (ShareThrough), laid once at the origin, on samples of the
    // road where it stands; otherwise it is rebuilt where it stands.
    void Lay();
    void ShareThrough(std::shared_ptr<LayerMeshStore> store) { _store = std::move(store); }

private:
    Engine::Handle<Engine::SplineBlockGenerator> _surface;
    std::shared_ptr<LayerMeshStore> _store;
};

} // namespace CodeBase::Logic::Track
