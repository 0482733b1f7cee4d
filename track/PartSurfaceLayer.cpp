/*
 * Fits a layer's cross-section to a road width and gets its mesh, either from a shared store or by
 * building its own. Channels are configured before either path, because the mesh is built from
 * them. A shared mesh is taken only with a store, no collider and a surface that builds alike
 * unplaced.
 */
#include "track/PartSurfaceLayer.h"

#include <algorithm>

#include "engine/physics/MeshCollider.h"

namespace CodeBase::Logic::Track {

Engine::MeshPtr LayerMeshStore::For(int layer, float width, const std::function<Engine::MeshPtr()>& build)
{
    // A negative index has no slot, so its mesh is built anew on each call and not kept here.
    if (layer < 0)
        return build();
    while (static_cast<std::size_t>(layer) >= _layers.size())
        _layers.emplace_back(WidthsKept);
    return _layers[static_cast<std::size_t>(layer)].For(width, build);
}

void PartSurfaceLayer::Set(
    Engine::SplineBlockGenerator* surface, std::vector<PartLayerChannelData> channels, bool fitsWidth)
{
    _surface = Engine::MakeHandle(surface);
    _channels = std::move(channels);
    _fitsWidth = fitsWidth;
}

void PartSurfaceLayer::FitTo(float roadWidth)
{
    Engine::SplineBlockGenerator* surface = _surface.Get();
    if (!surface)
        return;
    const float width = _fitsWidth ? roadWidth : _ownWidth;
    Configure(width);
    auto* collider = GetComponent<Engine::MeshCollider>();
    // A collider is cooked from its mesh exactly as laid where it stands.
    if (_store && !collider && surface->BuildsAlikeUnplaced()) {
        surface->ShowShared(_store->For(_storeIndex, width, [surface] { return surface->BuildUnplaced(); }));
        return;
    }
    surface->Rebuild();
    // The collider takes the mesh only after the rebuild, so that it matches the new width.
    if (collider)
        collider->SetSharedMesh(surface->GetMesh());
}

void PartSurfaceLayer::ShareThrough(std::shared_ptr<LayerMeshStore> store, int index)
{
    _store = std::move(store);
    _storeIndex = index;
}

void PartSurfaceLayer::Configure(float roadWidth)
{
    Engine::SplineBlockGenerator* surface = _surface.Get();
    if (!surface)
        return;
    const int count = std::min(surface->ChannelCount(), static_cast<int>(_channels.size()));
    for (int i = 0; i < count; ++i) {
        const PartLayerChannelData& rule = _channels[static_cast<std::size_t>(i)];
        Engine::SplineBlockChannel& channel = surface->GetChannel(i);
        // Never thinner than a paint line, whatever width a level imposes.
        const float across = std::max(0.05f, rule.Width * roadWidth + rule.ExtraWidth);
        // Equal minimum and maximum leave no spread. On a 10 m road, a Width of 0.02 with
        // ExtraWidth 0.1 gives 0.3 m across, and a Side of 0.5 with Offset -0.2 puts it 4.8 m out.
        channel.minScale = channel.maxScale = Engine::Vector3(across, rule.Height, 1.0f);
        channel.minOffset = channel.maxOffset = Engine::Vector2(rule.Side * roadWidth + rule.Offset, rule.Lift);
    }
}

} // namespace CodeBase::Logic::Track
