#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/TrackPartData.h"

namespace CodeBase::Logic::Track {

// One layer of a part's extra spline (a deck under the road, lane paint, a
// barrier): its block generator and, per channel, how the blocks sit for a
// road width. The part builder fits every layer to the width the part gets
// (FitTo); a layer that does not follow the width keeps the part's own
// authored width. A MeshCollider on the same object is given the fitted mesh.
class PartSurfaceLayer : public Engine::Component {
public:
    PartSurfaceLayer() = default;

    void Set(Engine::SplineBlockGenerator* surface, std::vector<PartLayerChannelData> channels, bool fitsWidth);

    Engine::SplineBlockGenerator* Surface() const { return _surface.Get(); }
    bool FitsWidth() const { return _fitsWidth; }

    // Channel i of the generator: (Width x roadWidth + ExtraWidth, Height, 1)
    // metres, shifted Side x roadWidth + Offset to the right and Lift up;
    // then the mesh is rebuilt at once.
    void FitTo(float roadWidth);
    // The channels as FitTo sets them, without building the mesh (the
    // template lays a layer out at the part's own width this way).
    void Configure(float roadWidth);
    // The authored width the layer keeps when it does not follow the road's.
    void SetOwnWidth(float width) { _ownWidth = width; }
    float OwnWidth() const { return _ownWidth; }

private:
    Engine::Handle<Engine::SplineBlockGenerator> _surface;
    std::vector<PartLayerChannelData> _channels;
    bool _fitsWidth = true;
    float _ownWidth = 20.0f;
};

} // namespace CodeBase::Logic::Track
