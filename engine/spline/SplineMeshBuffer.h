#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneFwd.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Vertex and index lists that a mesh generator fills before copying them into
// a Mesh in one go. Triangles are added by the side they should face, so no
// builder has to reason about winding order.
class SplineMeshBuffer {
public:
    // Returns the new vertex's index.
    std::uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
        const Color& color = Color::White(), const Vector2& uv2 = Vector2::Zero());

    // Adds (a, b, c) as given.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int subMesh = 0);
    // Adds the triangle wound so that it faces the way its vertex normals
    // point: (a, b, c) when (pb - pa) x (pc - pa) agrees with their sum,
    // otherwise (a, c, b).
    void AddFacingTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int subMesh = 0);
    // The quad a-b-c-d (in order round its edge) as (a, b, c) and (a, c, d),
    // each facing its normals.
    void AddFacingQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int subMesh = 0);

    // Room for this many more vertices, so that a generator that knows its
    // size ahead fills the buffer without moving it.
    void ReserveVertices(std::size_t more);

    std::size_t VertexCount() const { return _vertices.size(); }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<std::uint32_t>& Triangles(int subMesh) const;
    int SubMeshCount() const { return static_cast<int>(_triangles.size()); }
    void Clear();

    // Moves positions and normals from world space into `space`'s local
    // space. A mirroring transform turns faces inside out; `mirrored` swaps
    // every triangle's winding back.
    void MapToLocal(const Transform& space, bool mirrored);

    // Replaces the mesh's content: 16-bit indices up to 65,535 vertices,
    // 32-bit above; bounds recomputed. The mesh keeps its name.
    void Fill(Mesh& mesh) const&;
    // The same, handing the lists over instead of copying them; the buffer
    // is left empty.
    void Fill(Mesh& mesh) &&;

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Vector2> _uv2;
    std::vector<Color> _colors;
    std::vector<std::vector<std::uint32_t>> _triangles;
};

} // namespace Engine
