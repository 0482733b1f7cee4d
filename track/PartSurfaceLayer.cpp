#include "track/PartSurfaceLayer.h"

#include <algorithm>

#include "engine/physics/MeshCollider.h"

namespace CodeBase::Logic::Track {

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
    Configure(_fitsWidth ? roadWidth : _ownWidth);
    surface->Rebuild();
    if (auto* collider = GetComponent<Engine::MeshCollider>())
        collider->SetSharedMesh(surface->GetMesh());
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
        channel.minScale = channel.maxScale = Engine::Vector3(across, rule.Height, 1.0f);
        channel.minOffset = channel.maxOffset = Engine::Vector2(rule.Side * roadWidth + rule.Offset, rule.Lift);
    }
}

} // namespace CodeBase::Logic::Track
