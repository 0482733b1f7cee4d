/*
 * Builds a road's visible mesh and its side strip, and feeds the strip's mesh to the collider.
 * Wherever the strip is rebuilt, UpdateCollider follows, so the collision matches the new shape.
 * The methods look the generators up on each call and skip what they do not find, which also holds
 * once Initialize has destroyed them.
 */
#include "track/SplineRoad.h"

#include "engine/physics/MeshCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplineSideStripGenerator.h"

namespace CodeBase::Logic::Track {

namespace {

void SetChannel(Engine::SplineBlockChannel& channel, float width, float offsetX)
{
    // Equal minimum and maximum leave no spread, so every block gets the same scale and offset.
    channel.minScale = channel.maxScale = Engine::Vector3(width, 1.0f, 0.0f);
    channel.minOffset = channel.maxOffset = Engine::Vector2(offsetX, SplineRoad::SurfaceDrop);
    channel.count = SplineRoad::MeshSegments;
}

} // namespace

void SplineRoad::RebuildSurface()
{
    if (auto* mesh = GetObject()->GetComponent<Engine::SplineBlockGenerator>())
        mesh->Rebuild();
    if (auto* path = GetObject()->GetComponentInChildren<Engine::SplineSideStripGenerator>(true))
        path->Rebuild();
}

void SplineRoad::UpdateCollider()
{
    auto* path = GetObject()->GetComponentInChildren<Engine::SplineSideStripGenerator>(true);
    auto* collider = path ? path->GetObject()->GetComponent<Engine::MeshCollider>() : nullptr;
    if (collider) {
        // Cleared first, so that the next assignment is a change even if the strip reuses its mesh
        // object.
        collider->SetSharedMesh(nullptr);
        collider->SetSharedMesh(path->GetMesh());
    }
}

void SplineRoad::Initialize()
{
    RebuildSurface();
    UpdateCollider();
    if (auto* mesh = GetObject()->GetComponent<Engine::SplineBlockGenerator>())
        GetWorld().Destroy(mesh);
    if (auto* path = GetObject()->GetComponentInChildren<Engine::SplineSideStripGenerator>(true))
        GetWorld().Destroy(path);
}

void SplineRoad::UpdateMesh()
{
    auto* mesh = GetObject()->GetComponent<Engine::SplineBlockGenerator>();
    if (!mesh)
        return;
    // Adds only the channels still lacking, so repeated calls do not pile up more.
    while (mesh->ChannelCount() < 3)
        mesh->AddChannel();
    SetChannel(mesh->GetChannel(0), _width - 2.0f * KerbWidth, 0.0f);
    // At width 20 the lane is 18 wide and ends at 9; this kerb is centred on 9.5 and fills 9 to
    // 10.
    SetChannel(mesh->GetChannel(1), KerbWidth, _width * 0.5f - KerbWidth * 0.5f);
    SetChannel(mesh->GetChannel(2), KerbWidth, -(_width * 0.5f - KerbWidth * 0.5f));
    RebuildSurface();
    UpdateCollider();
}

void SplineRoad::UpdatePath()
{
    if (auto* path = GetObject()->GetComponentInChildren<Engine::SplineSideStripGenerator>(true)) {
        path->SetSampleResolution(ColliderResolution);
        path->SetSlices(ColliderSegments);
        path->SetWidth(_width);
    }
    RebuildSurface();
    UpdateCollider();
}

void SplineRoad::SyncColliderRange()
{
    auto* mesh = GetObject()->GetComponent<Engine::SplineBlockGenerator>();
    auto* path = GetObject()->GetComponentInChildren<Engine::SplineSideStripGenerator>(true);
    if (!mesh || !path)
        return;
    // The collision strip must cover the same stretch of spline as the visible mesh.
    path->SetClipRange(mesh->ClipFrom(), mesh->ClipTo());
    path->Rebuild();
    UpdateCollider();
}

} // namespace CodeBase::Logic::Track
