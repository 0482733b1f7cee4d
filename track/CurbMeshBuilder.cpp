/*
 * Collects curb geometry in four growing arrays and copies them into a mesh at the end. Add asks
 * the stripes for colours, converts each ring once through Local, then emits slices and two caps;
 * Fill may follow any number of Add calls. Positions, normals and colours run in parallel, one
 * entry per vertex, and triangles index into them, so vertices are appended only through
 * AddLocalVertex. The colour Add returns can be passed to the next call to carry the alternation
 * on.
 */
#include "track/CurbMeshBuilder.h"

#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace CodeBase::Logic::Track {

using Engine::Color;
using Engine::Vector3;

CurbMeshBuilder::CurbMeshBuilder(
    const CurbShape& shape, const CurbStripes& stripes, CurbTurns turns, const Engine::Transform& space)
    : CurbMeshBuilder(shape, stripes, std::move(turns))
{
    // The delegated constructor has already set this to null, so it can only be assigned here in
    // the body.
    _space = &space;
}

CurbMeshBuilder::CurbMeshBuilder(const CurbShape& shape, const CurbStripes& stripes, CurbTurns turns)
    : _stripes(stripes)
    , _turns(std::move(turns))
    , _space(nullptr)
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
    // A ring's stripe number indexes the colour list directly, so the list must hold an entry for
    // each stripe the rings carry.
    const auto colorOf = [&colors](const CurbRing& ring) { return colors[static_cast<std::size_t>(ring.Stripe())]; };
    std::vector<LocalRing> local;
    local.reserve(rings.size());
    for (const CurbRing& ring : rings)
        local.push_back(Local(ring));
    // For 5 rings this gives 56 vertices, and the triangle line below reserves 84 indices for 28
    // triangles.
    const std::size_t more = 12 * (rings.size() - 1) + 8;
    _vertices.reserve(_vertices.size() + more);
    _normals.reserve(_normals.size() + more);
    _colors.reserve(_colors.size() + more);
    _triangles.reserve(_triangles.size() + 3 * (6 * (rings.size() - 1) + 4));
    // A slice takes the colour of the ring it starts from, at both ends. A ring that begins a new
    // stripe therefore gives a sharp colour change instead of a blend.
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        AddSlice(local[i], local[i + 1], colorOf(rings[i]));
    AddCap(local.front(), -rings.front().Forward(), colorOf(rings.front()));
    AddCap(local.back(), rings.back().Forward(), colorOf(rings.back()));
    return colorOf(rings.back());
}

CurbMeshBuilder::LocalRing CurbMeshBuilder::Local(const CurbRing& ring) const
{
    LocalRing local;
    for (std::size_t i = 0; i < _profile.size(); ++i) {
        const Vector3 point = ring.PointAt(_profile[i]);
        local.points[i] = _space ? _space->InverseTransformPoint(point) : point;
    }
    for (std::size_t i = 0; i < _faces.size(); ++i) {
        // Normals are converted as directions, so the position of the target space does not shift
        // them.
        const Vector3 normal = ring.NormalOf(_faces[i].first, _faces[i].second);
        local.normals[i] = _space ? _space->InverseTransformDirection(normal) : normal;
    }
    return local;
}

// The two ends of a face use their own ring's normal, which lets the shading follow a bend while
// the edges between faces stay hard.
void CurbMeshBuilder::AddSlice(const LocalRing& from, const LocalRing& to, const Color& color)
{
    // Face i runs from section point i to point i + 1.
    for (std::size_t i = 0; i < _faces.size(); ++i) {
        const int a = AddLocalVertex(from.points[i], from.normals[i], color);
        const int b = AddLocalVertex(from.points[i + 1], from.normals[i], color);
        const int c = AddLocalVertex(to.points[i + 1], to.normals[i], color);
        const int d = AddLocalVertex(to.points[i], to.normals[i], color);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
}

// Caps get four vertices of their own with one flat normal; reusing the slice vertices would round
// off the end in the lighting.
void CurbMeshBuilder::AddCap(const LocalRing& ring, const Vector3& facing, const Color& color)
{
    const Vector3 normal = _space ? _space->InverseTransformDirection(facing) : facing;
    std::array<int, 4> corners{};
    for (std::size_t i = 0; i < ring.points.size(); ++i)
        corners[i] = AddLocalVertex(ring.points[i], normal, color);
    AddTriangle(corners[0], corners[1], corners[2]);
    AddTriangle(corners[0], corners[2], corners[3]);
}

int CurbMeshBuilder::AddLocalVertex(const Vector3& position, const Vector3& normal, const Color& color)
{
    const int index = static_cast<int>(_vertices.size());
    _vertices.push_back(position);
    _normals.push_back(normal);
    _colors.push_back(color);
    return index;
}

// Compares the winding's cross product with the summed vertex normals and swaps b and c if they
// disagree. For a = (0,0,0), b = (1,0,0), c = (0,0,1) with normals up, the cross product is
// (0,-1,0), the dot product is -3, and the order becomes a, c, b. This lets callers use one corner
// order for both sides of the road, though the sections are mirrored.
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
    // The index format is chosen from the vertex count before the triangles are set, so that large
    // indices fit. The bounds come last because they depend on the new vertices.
    mesh.SetIndexFormat(Engine::Mesh::FormatFor(_vertices.size()));
    mesh.SetVertices(_vertices);
    mesh.SetNormals(_normals);
    mesh.SetColors(_colors);
    mesh.SetTriangles(_triangles, SubMesh);
    mesh.RecalculateBounds();
}

} // namespace CodeBase::Logic::Track
