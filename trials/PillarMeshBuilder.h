#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/SceneFwd.h"
#include "trials/PillarTypes.h"
#include "trials/RoadSurface.h"

namespace CodeBase::Logic::Trials {

// The mesh of one part's pillars. Every section is an eight-cornered ring
// (a rectangle Thickness across and twice halfAlong along the road, its
// corners cut by min(Chamfer, half the smaller half size)); rings are joined
// by eight side strips. A column is three rings (600 m down, the capital's
// foot, the capital at the road's underside): 48 vertices. A fork is a trunk
// of two rings and two legs of LegSegments + 1 rings each along a quadratic
// curve, their top rings under the road: 256 vertices with six segments.
// uv.x is a signed distance in metres across the two faces that look along
// the road (1000 on the others) for the material's stripe.
class PillarMeshBuilder {
public:
    static constexpr int RingCorners = 8;
    static constexpr float NoStripe = 1000.0f;

    // Vertices are expressed in `space`'s local frame.
    PillarMeshBuilder(PillarShape shape, const RoadSurface& road, float inset, const Engine::Transform& space);

    void Add(const PillarPlacement& placement);
    // Replaces the mesh's contents (vertices, uv, triangles, normals, bounds).
    void Fill(Engine::Mesh& mesh) const;

    std::size_t VertexCount() const { return _vertices.size(); }
    std::size_t TriangleCount() const { return _triangles.size() / 3; }

private:
    using Ring = std::array<Engine::Vector3, RingCorners>;

    Ring MakeRing(const Engine::Vector3& centre, const Engine::Vector3& along, float halfAlong) const;
    void UnderRoad(Ring& ring, float distance) const;
    void SideStrips(const std::vector<Ring>& rings);
    void AddColumn(const PillarPlacement& p);
    void AddFork(const PillarPlacement& p);
    void AddLeg(const Engine::Vector3& root, const Engine::Vector3& top, const Engine::Vector3& along, float distance);

    PillarShape _shape;
    const RoadSurface& _road;
    float _inset;
    const Engine::Transform& _space;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector2> _stripes;
    std::vector<std::uint32_t> _triangles;
};

} // namespace CodeBase::Logic::Trials
