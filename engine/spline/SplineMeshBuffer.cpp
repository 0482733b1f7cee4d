/*
 * Gathers generated geometry in five parallel vertex arrays and one index list per sub-mesh, then
 * hands it to a Mesh. A vertex has the same index in all five arrays, so they must grow and clear
 * together. Vertices go in before the facing triangles that use them, because those read positions
 * and normals; MapToLocal, where needed, comes before Fill.
 */
#include "engine/spline/SplineMeshBuffer.h"

#include "engine/scene/Transform.h"

#include <stdexcept>
#include <utility>

namespace Engine {

std::uint32_t SplineMeshBuffer::AddVertex(
    const Vector3& position, const Vector3& normal, const Vector2& uv, const Color& color, const Vector2& uv2)
{
    const auto index = static_cast<std::uint32_t>(_vertices.size());
    _vertices.push_back(position);
    _normals.push_back(normal);
    _uv.push_back(uv);
    _uv2.push_back(uv2);
    _colors.push_back(color);
    return index;
}

void SplineMeshBuffer::ReserveVertices(std::size_t more)
{
    const std::size_t total = _vertices.size() + more;
    _vertices.reserve(total);
    _normals.reserve(total);
    _uv.reserve(total);
    _uv2.reserve(total);
    _colors.reserve(total);
}

void SplineMeshBuffer::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int subMesh)
{
    if (subMesh < 0)
        throw std::out_of_range("negative sub-mesh");
    // Grows the list up to the requested sub-mesh: a first triangle for sub-mesh 2 also creates 0
    // and 1, which stay empty.
    if (static_cast<std::size_t>(subMesh) >= _triangles.size())
        _triangles.resize(static_cast<std::size_t>(subMesh) + 1);
    auto& list = _triangles[static_cast<std::size_t>(subMesh)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

// Orders the corners so that the face's cross product agrees with the summed normals. With normals
// up, a at the origin, b at +X and c at +Z, the cross product points down, so a, c, b is stored. A
// zero dot product keeps the given order.
void SplineMeshBuffer::AddFacingTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int subMesh)
{
    const Vector3 facing = _normals.at(a) + _normals.at(b) + _normals.at(c);
    const Vector3 face = Vector3::Cross(_vertices.at(b) - _vertices.at(a), _vertices.at(c) - _vertices.at(a));
    if (Vector3::Dot(facing, face) < 0.0f)
        AddTriangle(a, c, b, subMesh);
    else
        AddTriangle(a, b, c, subMesh);
}

// The corners must go round the outline, since the quad is split along a-c.
void SplineMeshBuffer::AddFacingQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int subMesh)
{
    AddFacingTriangle(a, b, c, subMesh);
    AddFacingTriangle(a, c, d, subMesh);
}

const std::vector<std::uint32_t>& SplineMeshBuffer::Triangles(int subMesh) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= _triangles.size())
        return none;
    return _triangles[static_cast<std::size_t>(subMesh)];
}

void SplineMeshBuffer::Clear()
{
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _uv2.clear();
    _colors.clear();
    _triangles.clear();
}

void SplineMeshBuffer::MapToLocal(const Transform& space, bool mirrored)
{
    // What InverseTransformPoint and InverseTransformDirection do, read once.
    const Matrix4x4 toLocal = space.WorldToLocalMatrix();
    const Quaternion turnBack = Quaternion::Inverse(space.Rotation());
    for (Vector3& v : _vertices)
        v = toLocal.MultiplyPoint3x4(v);
    // Normals are only rotated, so a scale in the space does not change their length.
    for (Vector3& n : _normals)
        n = turnBack * n;
    if (!mirrored)
        return;
    for (auto& list : _triangles) {
        // Swapping two corners of a triangle reverses its winding.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3)
            std::swap(list[i + 1], list[i + 2]);
    }
}

void SplineMeshBuffer::Fill(Mesh& mesh) const&
{
    mesh.Clear();
    mesh.SetIndexFormat(Mesh::FormatFor(_vertices.size()));
    mesh.SetVertices(_vertices);
    mesh.SetNormals(_normals);
    mesh.SetUVs(0, _uv);
    mesh.SetUVs(1, _uv2);
    mesh.SetColors(_colors);
    // An empty buffer still gives the mesh one sub-mesh.
    mesh.SetSubMeshCount(static_cast<int>(_triangles.empty() ? 1 : _triangles.size()));
    for (std::size_t i = 0; i < _triangles.size(); ++i)
        mesh.SetTriangles(_triangles[i], static_cast<int>(i));
    mesh.RecalculateBounds();
}

void SplineMeshBuffer::Fill(Mesh& mesh) &&
{
    mesh.Clear();
    // The vertex count must be read before the move below, which leaves the array's size
    // unspecified.
    mesh.SetIndexFormat(Mesh::FormatFor(_vertices.size()));
    mesh.SetVertices(std::move(_vertices));
    mesh.SetNormals(std::move(_normals));
    mesh.SetUVs(0, std::move(_uv));
    mesh.SetUVs(1, std::move(_uv2));
    mesh.SetColors(std::move(_colors));
    mesh.SetSubMeshCount(static_cast<int>(_triangles.empty() ? 1 : _triangles.size()));
    for (std::size_t i = 0; i < _triangles.size(); ++i)
        mesh.SetTriangles(std::move(_triangles[i]), static_cast<int>(i));
    mesh.RecalculateBounds();
    // Brings the moved-from arrays back to a known empty state, ready for reuse.
    Clear();
}

} // namespace Engine
