/*
 * Turns each child generator's spline into a mesh once, passing it to a mesh collider where the
 * generator's object has one.
 */
#include "track/SplineBarrier.h"

#include "engine/physics/MeshCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineBlockGenerator.h"

namespace CodeBase::Logic::Track {

void SplineBarrier::Initialize()
{
    for (auto* generator : GetObject()->GetComponentsInChildren<Engine::SplineBlockGenerator>(true)) {
        // Has to come first: the collider takes the mesh built here.
        generator->Rebuild();
        if (auto* collider = generator->GetObject()->GetComponent<Engine::MeshCollider>())
            collider->SetSharedMesh(generator->GetMesh());
        GetWorld().Destroy(generator);
    }
}

} // namespace CodeBase::Logic::Track
