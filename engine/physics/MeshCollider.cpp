#include "engine/physics/MeshCollider.h"

namespace Engine {

MeshCollider::MeshCollider()
    : Collider(Kind::Mesh)
{
}

MeshCollider::MeshCollider(MeshPtr mesh)
    : Collider(Kind::Mesh)
    , _mesh(std::move(mesh))
{
}

void MeshCollider::SetSharedMesh(MeshPtr mesh)
{
    // Cooked on every assignment, same mesh or not: that is how a rebuilt
    // mesh reaches physics.
    _mesh = std::move(mesh);
    ShapeChanged();
}

} // namespace Engine
