#pragma once

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws the mesh of the MeshFilter on the same object: sub-mesh i with
// material slot i. Sub-meshes without a material, and materials without a
// sub-mesh, draw nothing. Culled against the camera with the mesh's bounds
// (measured from its vertices, so a builder that forgot RecalculateBounds is
// still drawn).
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { SetSharedMaterial(std::move(material)); }

    bool WorldBounds(Bounds& bounds) const override;
    void CollectDraws(const RenderContext& context, DrawList& out) override;

    // The filter's mesh, or null.
    MeshPtr Mesh() const;

private:
    struct BoundsCache {
        std::weak_ptr<const Engine::Mesh> mesh;
        std::uint64_t version = 0;
        Bounds local;
        bool empty = true;
    };
    const BoundsCache& LocalBounds(const MeshPtr& mesh) const;

    mutable Handle<MeshFilter> _filter;
    mutable BoundsCache _bounds;
};

// The box around a set of local-space points moved by `matrix`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

} // namespace Engine
