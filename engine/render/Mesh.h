#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Index width the GPU buffer uses. UInt16 is the default and covers up to
// 65,535 vertices; a mesh with more must be switched to UInt32 before its
// triangles are set, or SetTriangles throws.
enum class IndexFormat { UInt16, UInt32 };

// Triangle mesh as plain data, shared between renderers and colliders through
// std::shared_ptr<Mesh>. Positions are in the owning object's local space
// (metres); triangles facing along (q-p)x(r-p) are front faces.
//
// Fields are public so procedural builders can fill them directly; whoever
// edits them in place calls MarkModified() afterwards so GPU buffers and
// collider shapes that cached this mesh refresh. Every setter below does that
// itself. Per-vertex arrays (normals, colors, uv, uv2) are either empty or as
// long as `vertices`.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    // Local-space box around `vertices`. Only RecalculateBounds updates it (the
    // renderer measures the vertices itself, so a stale box never hides a mesh).
    Bounds bounds;

    Mesh() = default;
    explicit Mesh(std::string meshName);

    // --- per-vertex data (each bumps Version) --------------------------------
    void SetVertices(std::vector<Vector3> values);
    void SetNormals(std::vector<Vector3> values);
    void SetColors(std::vector<Color> values);
    void SetUVs(int channel, std::vector<Vector2> values); // channel 0 = uv, 1 = uv2

    // --- sub-meshes: one triangle index list per material slot ---------------
    // Sets the number of sub-meshes; new ones start empty, extra ones are dropped.
    void SetSubMeshCount(int count);
    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Replaces the indices of `subMesh` (grows the sub-mesh list when needed).
    // Throws std::invalid_argument when the count is not a multiple of 3, an
    // index is out of range of `vertices`, or the vertex count needs UInt32
    // while the format is UInt16.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    // Throws std::out_of_range for a sub-mesh that does not exist.
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
    // All sub-meshes' indices, concatenated in sub-mesh order.
    std::vector<std::uint32_t> GetAllTriangles() const;
    std::size_t TriangleCount() const; // over all sub-meshes

    IndexFormat GetIndexFormat() const { return _indexFormat; }
    void SetIndexFormat(IndexFormat format);
    // The narrowest format that can address `vertexCount` vertices.
    static IndexFormat FormatFor(std::size_t vertexCount);

    // --- whole-mesh operations ------------------------------------------------
    // Empties every array and sub-mesh (the name and index format stay).
    void Clear();
    // Smooth normals: each vertex gets the normalised sum of the face normals of
    // the triangles using it, area-weighted. Vertices used by no triangle get up.
    void RecalculateNormals();
    // Fits `bounds` to `vertices` (a zero box at the origin when empty).
    void RecalculateBounds();

    // --- change tracking ------------------------------------------------------
    // Counter bumped by every change; caches compare it with the value they
    // built from. Starts at 1 so a cache holding 0 always refreshes.
    std::uint64_t Version() const { return _version; }
    void MarkModified() { ++_version; }

private:
    std::vector<std::vector<std::uint32_t>> _subMeshes;
    IndexFormat _indexFormat = IndexFormat::UInt16;
    std::uint64_t _version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace Engine
