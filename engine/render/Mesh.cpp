/*
 * Stores a triangle mesh's vertex arrays and index lists and derives normals and bounds from them.
 * Vertices and index format must be in place before SetTriangles, which checks a new list against
 * both. Vertex changes made later are not checked against stored lists, so RecalculateNormals
 * tests the indices again. Normals and bounds are computed on request, not by the setters. Each
 * change made here ends in MarkModified, whose counter tells caches to rebuild.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// A count, not an index: 65,535 vertices use indices 0 to 65,534.
constexpr std::size_t MaxUInt16Vertices = 65535;

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

Mesh::Mesh(std::string meshName)
    : name(std::move(meshName))
{
}

void Mesh::SetVertices(std::vector<Vector3> values)
{
    vertices = std::move(values);
    MarkModified();
}

void Mesh::SetNormals(std::vector<Vector3> values)
{
    normals = std::move(values);
    MarkModified();
}

void Mesh::SetColors(std::vector<Color> values)
{
    colors = std::move(values);
    MarkModified();
}

// An unknown channel throws before the version moves, so a refused call does not make caches
// rebuild.
void Mesh::SetUVs(int channel, std::vector<Vector2> values)
{
    if (channel == 0)
        uv = std::move(values);
    else if (channel == 1)
        uv2 = std::move(values);
    else
        throw std::out_of_range("Mesh::SetUVs: channel " + std::to_string(channel) + " (only 0 and 1 exist)");
    MarkModified();
}

void Mesh::SetSubMeshCount(int count)
{
    // Must come before the cast, since -1 as std::size_t would ask for an enormous list.
    if (count < 0)
        throw std::invalid_argument("Mesh::SetSubMeshCount: negative count");
    _subMeshes.resize(static_cast<std::size_t>(count));
    MarkModified();
}

IndexFormat Mesh::FormatFor(std::size_t vertexCount)
{
    return vertexCount > MaxUInt16Vertices ? IndexFormat::UInt32 : IndexFormat::UInt16;
}

// Leaves stored index lists alone; the vertex count is next compared with the format in
// SetTriangles.
void Mesh::SetIndexFormat(IndexFormat format)
{
    _indexFormat = format;
    MarkModified();
}

// Every check runs before _subMeshes is touched, so a refused list leaves the old indices and
// version in place. Setting sub-mesh 2 on a mesh with none creates three lists, of which 0 and 1
// are empty.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh)
{
    if (subMesh < 0)
        throw std::out_of_range("Mesh::SetTriangles: negative sub-mesh");
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(
            "Mesh::SetTriangles: " + std::to_string(indices.size()) + " indices is not a whole number of triangles");
    // Goes by the vertex count, not by the indices used: 65,536 vertices are refused under UInt16
    // even if the list names just 0, 1 and 2.
    if (_indexFormat == IndexFormat::UInt16 && vertices.size() > MaxUInt16Vertices)
        throw std::invalid_argument("Mesh::SetTriangles: mesh '" + name + "' has " + std::to_string(vertices.size())
            + " vertices; 16-bit indices cannot reach them (use IndexFormat::UInt32)");
    for (std::uint32_t index : indices)
        if (index >= vertices.size())
            throw std::invalid_argument("Mesh::SetTriangles: index " + std::to_string(index) + " out of range of "
                + std::to_string(vertices.size()) + " vertices in '" + name + "'");
    if (static_cast<std::size_t>(subMesh) >= _subMeshes.size())
        _subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    MarkModified();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const
{
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= _subMeshes.size())
        throw std::out_of_range("Mesh::GetTriangles: sub-mesh " + std::to_string(subMesh) + " of "
            + std::to_string(_subMeshes.size()) + " in '" + name + "'");
    return _subMeshes[static_cast<std::size_t>(subMesh)];
}

std::vector<std::uint32_t> Mesh::GetAllTriangles() const
{
    std::vector<std::uint32_t> all;
    // SetTriangles admits only multiples of three, so this is the exact size and the inserts below
    // never reallocate.
    all.reserve(TriangleCount() * 3);
    for (const auto& list : _subMeshes)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::size_t Mesh::TriangleCount() const
{
    std::size_t count = 0;
    for (const auto& list : _subMeshes)
        count += list.size() / 3;
    return count;
}

void Mesh::Clear()
{
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    uv2.clear();
    _subMeshes.clear();
    bounds = Bounds{};
    MarkModified();
}

// Adds each triangle's face vector to its three corners, then scales the sums to length 1. A
// vertex with face vectors (3, 0, 0) and (0, 4, 0) sums to (3, 4, 0), length 5, and gets (0.6,
// 0.8, 0).
void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sums(vertices.size(), Vector3{0.0f, 0.0f, 0.0f});
    for (const auto& list : _subMeshes) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const std::uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size())
                continue; // vertices shrank after the triangles were set
            // The cross product's length is twice the area: an area-weighted sum.
            const Vector3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            sums[a] = sums[a] + face;
            sums[b] = sums[b] + face;
            sums[c] = sums[c] + face;
        }
    }
    for (Vector3& n : sums) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // The threshold avoids dividing by zero for unused vertices, zero-area triangles and faces
        // that cancel out. A NaN length fails the comparison too and also gives up.
        n = length > 1e-20f ? Vector3{n.x / length, n.y / length, n.z / length} : Vector3{0.0f, 1.0f, 0.0f};
    }
    normals = std::move(sums);
    MarkModified();
}

namespace {

// std::fmin and std::fmax as the C library computes them (x < y ? x : y for
// numbers, ties going to y; a NaN loses to a number), inlined: the library
// calls were a tenth of building a track.
float Lower(float x, float y)
{
    // Comparisons with a NaN are false, so the plain test below would return y even when y is the
    // NaN.
    if (std::isnan(x) || std::isnan(y))
        return std::fmin(x, y);
    return x < y ? x : y;
}
float Higher(float x, float y)
{
    if (std::isnan(x) || std::isnan(y))
        return std::fmax(x, y);
    return x > y ? x : y;
}

} // namespace

void Mesh::RecalculateBounds()
{
    // front() needs at least one vertex. The version still moves, as the box may have changed.
    if (vertices.empty()) {
        bounds = Bounds{};
        MarkModified();
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box when the mesh lies
    // away from it.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        // The running value goes first and the vertex second. Ties return the second argument, so
        // swapping them could change the sign of a zero.
        lo = Vector3{Lower(lo.x, v.x), Lower(lo.y, v.y), Lower(lo.z, v.z)};
        hi = Vector3{Higher(hi.x, v.x), Higher(hi.y, v.y), Higher(hi.z, v.z)};
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
    MarkModified();
}

} // namespace Engine
