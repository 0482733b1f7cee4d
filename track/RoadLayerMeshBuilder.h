#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneFwd.h"
#include "track/RoadLine.h"
#include "track/RoadPieces.h"

namespace CodeBase::Logic::Track {

// Builds a drift zone's road-hugging mesh, one road block at a time: each
// block the zone covers is cut into slices about `sliceLength` metres long,
// every section across it gets a seam where the block's facet diagonal
// crosses it, and every vertex is lifted `lift` metres above the facet it
// lies on. u runs across the road (0 left edge, 1 right edge), v along the
// zone (0 at its begin, 1 at its end). Vertices are written in `space`'s
// local coordinates.
class RoadLayerMeshBuilder {
public:
    RoadLayerMeshBuilder(
        const RoadLine& road, float roadWidth, float lift, float sliceLength, const Engine::Transform& space);

    // The blocks of one surface channel, clipped to the spline range begin..end.
    void Add(const RoadPieces& pieces, double begin, double end);
    // Clears the mesh and fills it (32-bit indices above 65,535 vertices).
    void Fill(Engine::Mesh& mesh) const;

    std::size_t VertexCount() const { return _vertices.size(); }

private:
    struct Section {
        std::uint32_t Left, Split, Right;
    };
    void AddPiece(double start, double finish, double from, double to, double begin, double end);
    Section AddSection(const class RoadTop& top, float t, const Engine::Vector3& up, float v);
    std::uint32_t AddVertex(
        const class RoadTop& top, const Engine::Vector3& ground, const Engine::Vector3& up, const Engine::Vector2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    const RoadLine& _road;
    float _roadWidth;
    float _lift;
    float _sliceLength;
    const Engine::Transform& _space;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Vector2> _uvs;
    std::vector<std::uint32_t> _triangles;
};

} // namespace CodeBase::Logic::Track
