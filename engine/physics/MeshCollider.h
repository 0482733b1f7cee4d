#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace Engine {

// A triangle mesh as a collision surface, for scenery (roads, ramps, walls)
// and kinematic bodies; it adds no mass to a dynamic body. Both sides of a
// triangle collide, but queries (ray and sphere casts) only hit front faces,
// those facing along (q - p) x (r - p), so a ray cast up through a road from
// below passes.
//
// The physics shape is cooked from the mesh when it is assigned, and only
// then: editing a mesh in place changes nothing until it is assigned again.
// Assigning the same mesh again re-cooks it, so the usual way to refresh a
// rebuilt mesh is SetSharedMesh(nullptr) followed by SetSharedMesh(mesh), or
// simply SetSharedMesh(mesh). Triangles with an index outside the vertex list
// or a vertex that is not finite are skipped with a log line.
//
// Cooking is cheap to ask for: colliders whose scaled triangles are the same
// bit for bit (a track part placed again) share one cooked shape, and the
// dear part of a cook (its tree and seam data) waits until a body or a query
// first reaches the collider, or a physics step has time for it. The
// triangles are taken when the mesh is assigned, whenever the tree is built.
class MeshCollider : public Collider {
public:
    MeshCollider();
    explicit MeshCollider(MeshPtr mesh);

    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh);

    // The mesh's Version() when it was last cooked (0: nothing cooked).
    std::uint64_t CookedVersion() const { return _cookedVersion; }

private:
    friend class detail::PhysicsScene;
    MeshPtr _mesh;
    std::uint64_t _cookedVersion = 0;
};

} // namespace Engine
