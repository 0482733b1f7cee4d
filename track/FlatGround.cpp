/*
 * Bakes the ground's mesh on waking and removes the parts that built it; without a generator it
 * logs an error and leaves the object unchanged.
 */
#include "track/FlatGround.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"

namespace CodeBase::Logic::Track {

void FlatGround::Awake()
{
    Engine::SplineMeshGenerator* surface = _surface.Get();
    if (!surface) {
        Engine::Log::Error("Track", "flat ground '" + GetObject()->Name() + "' has no surface generator");
        return;
    }
    surface->Rebuild();
    // The mesh is fetched before the generator is destroyed, and the collider shares it.
    Engine::MeshPtr mesh = surface->GetMesh();
    if (Engine::MeshCollider* collider = _collider.Get())
        collider->SetSharedMesh(mesh);
    if (auto* spline = GetComponent<Engine::Spline>())
        GetWorld().Destroy(spline);
    GetWorld().Destroy(surface);
}

} // namespace CodeBase::Logic::Track
