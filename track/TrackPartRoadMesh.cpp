#include "track/TrackPartRoadMesh.h"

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
    surface->Rebuild();
}

} // namespace CodeBase::Logic::Track
