#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// Holds the mesh its object's MeshRenderer draws. The mesh is shared: colliders
// and other filters may hold the same one, and edits to it show everywhere.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh)
        : _mesh(std::move(mesh))
    {
    }

    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

private:
    MeshPtr _mesh;
};

} // namespace Engine
