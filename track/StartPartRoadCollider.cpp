#include "track/StartPartRoadCollider.h"

#include "engine/base/Log.h"
#include "engine/physics/MeshCollider.h"

namespace CodeBase::Logic::Track {

void StartPartRoadCollider::Construct(float roadWidth)
{
    Engine::SplinePathGenerator* strip = _strip.Get();
    if (!strip) {
        Engine::Log::Error("Track", "start part '" + GetObject()->Name() + "' has no road strip");
        return;
    }
    strip->SetWidth(roadWidth + ExtraWidth);
    strip->Rebuild();
    // A mesh collider cooks its shape only when the mesh is assigned.
    if (auto* collider = strip->GetComponent<Engine::MeshCollider>())
        collider->SetSharedMesh(strip->GetMesh());
}

} // namespace CodeBase::Logic::Track
