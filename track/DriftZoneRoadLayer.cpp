/*
 * Builds a mesh from the pieces of the part's road surface, limited to the zone's range, and hands
 * it to the object's MeshFilter. The checks come before any change, so a false result leaves an
 * earlier mesh as it was and the caller can lay its own strip.
 */
#include "track/DriftZoneRoadLayer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/RoadLayerMeshBuilder.h"
#include "track/RoadLine.h"
#include "track/RoadPieces.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {

bool DriftZoneRoadLayer::Build(double begin, double end, float roadWidth)
{
    const auto* roadMesh = GetComponentInParent<TrackPartRoadMesh>(true);
    const Engine::SplineBlockGenerator* surface = roadMesh ? roadMesh->Surface() : nullptr;
    if (!surface)
        return false;
    const RoadLine road(*surface);
    if (road.IsEmpty())
        return false;
    RoadLayerMeshBuilder builder(road, roadWidth, _lift, _sliceLength, GetTransform());
    for (const RoadPieces& pieces : RoadPieces::Of(*surface))
        builder.Add(pieces, begin, end);
    // Created on the first build and refilled on later ones, so holders of the pointer see the new
    // shape.
    if (!_mesh) {
        _mesh = std::make_shared<Engine::Mesh>();
        _mesh->name = MeshName;
    }
    builder.Fill(*_mesh);
    if (auto* filter = GetComponent<Engine::MeshFilter>())
        filter->SetSharedMesh(_mesh);
    return true;
}

} // namespace CodeBase::Logic::Track
