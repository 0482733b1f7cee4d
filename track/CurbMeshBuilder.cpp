#include "track/CurbMeshBuilder.h"

#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace CodeBase::Logic::Track {

using Engine::Color;
using Engine::Vector3;

CurbMeshBuilder::CurbMeshBuilder(
    const CurbShape& shape, const CurbStripes& stripes, CurbTurns turns, const Engine::Transform& space)
    : _stripes(stripes)
    , _turns(std::move(turns))
    , _space(space)
    , _profile(shape.Profile())
{
    for (std::size_t i = 0; i < _faces.size(); ++i)
        _faces[i] = {_profile[i], _profile[i + 1]};
}

std::optional<Color> CurbMeshBuilder::Add(const std::vector<CurbRing>& rings, std::optional<Color> previous)
{
    if (static_cast<int>(rings.size()) < MinRings)
        return previous;
    const std::vector<Color> colors = _stripes.ColorsAlong(rings, _turns, previous);
    const auto colorOf = [&colors](const CurbRing& ring) { return colors[static_cast<std::size_t>(ring.Stripe())]; };
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        AddSlice(rings[i], rings[i + 1], colorOf(rings[i]));
    AddCap(rings.front(), -rings.front().Forward(), colorOf(rings.front()));
    AddCap(rings.back(), rings.back().Forward(), colorOf(rings.back()));
    return colorOf(rings.back());
}

void CurbMeshBuilder::AddSlice(const CurbRing& from, const CurbRing& to, const Color& color)
{
    for (const auto& [start, end] : _faces)
        AddFace(from, to, start, end, color);
}

void CurbMeshBuilder::AddFace(const CurbRing& from, const CurbRing& to, const Engine::Vector2& start,
    const Engine::Vector2& end, const Color& color)
{
    const Vector3 fromNormal = from.NormalOf(start, end);
    const Vector3 toNormal = to.NormalOf(start, end);
    const int a = AddVertex(from.PointAt(start), fromNormal, color);
    const int b = AddVertex(from.PointAt(end), fromNormal, color);
    const int c = AddVertex(to.PointAt(end), toNormal, color);
    const int d = AddVertex(to.PointAt(start), toNormal, color);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void CurbMeshBuilder::AddCap(const CurbRing& ring, const Vector3& facing, const Color& color)
{
    std::array<int, 4> corners{};
    for (std::size_t i = 0; i < _profile.size(); ++i)
        corners[i] = AddVertex(ring.PointAt(_profile[i]), facing, color);
    AddTriangle(corners[0], corners[1], corners[2]);
    AddTriangle(corners[0], corners[2], corners[3]);
}

int CurbMeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, const Color& color)
{
    const int index = static_cast<int>(_vertices.size());
    _vertices.push_back(_space.InverseTransformPoint(position));
    _normals.push_back(_space.InverseTransformDirection(normal));
    _colors.push_back(color);
    return index;
}

void CurbMeshBuilder::AddTriangle(int a, int b, int c)
{
    const auto at = [](const std::vector<Vector3>& list, int i) { return list[static_cast<std::size_t>(i)]; };
    const Vector3 s = at(_normals, a) + at(_normals, b) + at(_normals, c);
    const Vector3 k = Vector3::Cross(at(_vertices, b) - at(_vertices, a), at(_vertices, c) - at(_vertices, a));
    const bool flipped = Vector3::Dot(s, k) < 0.0f;
    _triangles.push_back(static_cast<std::uint32_t>(a));
    _triangles.push_back(static_cast<std::uint32_t>(flipped ? c : b));
    _triangles.push_back(static_cast<std::uint32_t>(flipped ? b : c));
}

void CurbMeshBuilder::Fill(Engine::Mesh& mesh) const
{
    mesh.Clear();
    mesh.SetIndexFormat(Engine::Mesh::FormatFor(_vertices.size()));
    mesh.SetVertices(_vertices);
    mesh.SetNormals(_normals);
    mesh.SetColors(_colors);
    mesh.SetTriangles(_triangles, SubMesh);
    mesh.RecalculateBounds();
}

} // namespace CodeBase::Logic::Track
