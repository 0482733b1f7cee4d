/*
 * Bakes one stretch of the road spline into a collider mesh. The strip generator gets all its
 * settings before the single Rebuild, and the finished mesh outlives it through a MeshPtr.
 */
#include "track/SplineRoadCollider.h"

#include "engine/base/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineSideStripGenerator.h"

namespace CodeBase::Logic::Track {

void SplineRoadCollider::Construct(Engine::Spline* spline, float roadWidth, RoadSegment segment, bool uniformSample)
{
    auto* strip = GetComponent<Engine::SplineSideStripGenerator>();
    if (!strip) {
        Engine::Log::Error("Track", "road collider piece '" + GetObject()->Name() + "' has no side-strip generator");
        return;
    }
    strip->SetSpline(spline);
    strip->SetWidth(roadWidth + ExtraWidth);
    strip->SetUniformSample(uniformSample);
    strip->SetClipRange(segment.From(), segment.To());
    strip->Rebuild();
    // Fetched while the generator still exists; this pointer holds the mesh until the collider
    // takes it over.
    Engine::MeshPtr mesh = strip->GetMesh();
    // The piece never follows the spline again: its geometry is frozen.
    GetWorld().Destroy(strip);
    if (auto* collider = GetComponent<Engine::MeshCollider>())
        collider->SetSharedMesh(std::move(mesh));
}

} // namespace CodeBase::Logic::Track
