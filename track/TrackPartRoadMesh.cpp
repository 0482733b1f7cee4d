/*
 * Keeps a road's width in the block scales of its surface generator, with no copy of its own, so a
 * new width is written to the channels first and the surface is then laid from them.
 */
#include "track/TrackPartRoadMesh.h"

#include "track/PartSurfaceLayer.h"

namespace CodeBase::Logic::Track {

float TrackPartRoadMesh::Width() const
{
    const Engine::SplineBlockGenerator* surface = _surface.Get();
    if (!surface || surface->ChannelCount() == 0)
        return 0.0f;
    return surface->GetChannel(FirstChannel).minScale.x;
}

void TrackPartRoadMesh::UpdateWidth(float value)
{
    Engine::SplineBlockGenerator* surface = _surface.Get();
    if (!surface)
        return;
    for (int i = 0; i < surface->ChannelCount(); ++i)
        surface->GetChannel(i).minScale = Engine::Vector3(value, 1.0f, 1.0f);
    Lay();
}

void TrackPartRoadMesh::Lay()
{
    Engine::SplineBlockGenerator* surface = _surface.Get();
    if (!surface)
        return;
    // A shared mesh fits just a surface that comes out the same wherever the part stands;
    // otherwise, or with no store, this one builds its own.
    if (!_store || !surface->BuildsAlikeUnplaced()) {
        surface->Rebuild();
        return;
    }
    // Curbs and drift zones read the road on the samples where it stands.
    constexpr int Road = 0;
    surface->ShowShared(_store->For(Road, Width(), [surface] { return surface->BuildUnplaced(); }), true);
}

} // namespace CodeBase::Logic::Track
