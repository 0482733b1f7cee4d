#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/TrackPartData.h"
#include "track/detail/RecentlyBuilt.h"

namespace CodeBase::Logic::Track {

// The meshes of one part template's layers, laid unplaced, for the widths
// they were last fitted to: every copy of the part that is only moved shows
// the same mesh instead of laying its own. A layer keeps the few widths it
// was fitted to last (a location's levels share a width, its bonus races have
// one or two of their own), so the store stays a few copies of the template's
// layers.
class LayerMeshStore {
public:
    static constexpr std::size_t WidthsKept = 3;

    // The mesh of `layer` at `width`, built by `build` when the store holds
    // none for that width (dropping the one fitted longest ago past
    // WidthsKept).
    Engine::MeshPtr For(int layer, float width, const std::function<Engine::MeshPtr()>& build);

private:
    std::vector<detail::RecentlyBuilt<float, Engine::MeshPtr>> _layers; // by layer, keyed by width
};

// One layer of a part's extra spline (a deck under the road, lane paint, a
// barrier): its block generator and, per channel, how the blocks sit for a
// road width. The part builder fits every layer to the width the part gets
// (FitTo); a layer that does not follow the width keeps the part's own
// authored width. A MeshCollider on the same object is given the fitted mesh.
// A layer without one, whose part is only moved, shows the mesh its
// template's store holds for the width (ShareThrough): laid once, at the
// origin, for every copy of the part.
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
    // Copies of the part share this layer's mesh through `store`, as its
    // layer `index`.
    void ShareThrough(std::shared_ptr<LayerMeshStore> store, int index);
    // The authored width the layer keeps when it does not follow the road's.
    void SetOwnWidth(float width) { _ownWidth = width; }
    float OwnWidth() const { return _ownWidth; }

private:
    Engine::Handle<Engine::SplineBlockGenerator> _surface;
    std::shared_ptr<LayerMeshStore> _store;
    int _storeIndex = 0;
    std::vector<PartLayerChannelData> _channels;
    bool _fitsWidth = true;
    float _ownWidth = 20.0f;
};

} // namespace CodeBase::Logic::Track
