/*
 * Fits a part's side walls to the road width, or removes them when the level wants none. UpdateAll
 * makes that choice for each border it finds; Construct shifts the strip and the wall sideways and
 * then calls Rebuild. Offsets have to be set before Rebuild, which generates both meshes from them
 * and then passes the results to the colliders.
 */
#include "track/TrackSplineBorder.h"

#include "engine/physics/MeshCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplinePathGenerator.h"

namespace CodeBase::Logic::Track {

void TrackSplineBorder::UpdateAll(Engine::Object& part, float roadWidth, bool required)
{
    for (TrackSplineBorder* border : part.GetComponentsInChildren<TrackSplineBorder>()) {
        if (required)
            border->Construct(roadWidth);
        else
            part.GetWorld().Destroy(border->GetObject());
    }
}

void TrackSplineBorder::Construct(float roadWidth)
{
    auto* strip = GetObject()->GetComponentInChildren<Engine::SplinePathGenerator>(true);
    auto* mesh = GetObject()->GetComponent<Engine::SplineBlockGenerator>();
    // A border without a strip, a mesh generator or a first channel is left as it stands, not even
    // rebuilt.
    if (!strip || !mesh || mesh->ChannelCount() == 0)
        return;
    if (_useOffset) {
        // The authored offset only tells the side.
        _sideSign = strip->Offset().x >= 0.0f ? 1.0f : -1.0f;
        // On a 20 m road the strip goes to x = 9.2 and the wall to 9.6, negated on the left. The
        // new x is read back as the side next time, so the road must be wider than 1.6 m for the
        // sign to hold.
        Engine::Vector3 offset = strip->Offset();
        offset.x = (roadWidth * 0.5f - ColliderInset) * _sideSign;
        strip->SetOffset(offset);
        Engine::SplineBlockChannel& channel = mesh->GetChannel(0);
        channel.minOffset.x = (roadWidth * 0.5f - MeshInset) * _sideSign;
    }
    Rebuild();
}

void TrackSplineBorder::Rebuild()
{
    auto* strip = GetObject()->GetComponentInChildren<Engine::SplinePathGenerator>(true);
    auto* mesh = GetObject()->GetComponent<Engine::SplineBlockGenerator>();
    if (strip)
        strip->Rebuild();
    if (mesh)
        mesh->Rebuild();
    // The wall itself stops a car too, not only the strip at its foot.
    if (auto* collider = GetObject()->GetComponent<Engine::MeshCollider>(); collider && mesh) {
        // Null goes in first, so the next call is a real change even if the generator returns the
        // same mesh object.
        collider->SetSharedMesh(nullptr);
        collider->SetSharedMesh(mesh->GetMesh());
    }
    if (auto* collider = strip ? strip->GetObject()->GetComponent<Engine::MeshCollider>() : nullptr) {
        collider->SetSharedMesh(nullptr);
        collider->SetSharedMesh(strip->GetMesh());
    }
}

} // namespace CodeBase::Logic::Track
