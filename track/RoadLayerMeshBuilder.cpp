/*
 * Builds a thin mesh layer that follows the road's top at a given lift, for a range of the road
 * given in percents. Add turns the range into road fractions and passes each road piece to
 * AddPiece, which clips it and lays cross sections joined by triangles. Vertices gather in local
 * space over any number of Add calls until Fill writes them to a mesh.
 */
#include "track/RoadLayerMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "track/RoadTop.h"

namespace CodeBase::Logic::Track {

namespace {
constexpr float MinUp = 0.00001f;
}

RoadLayerMeshBuilder::RoadLayerMeshBuilder(
    const RoadLine& road, float roadWidth, float lift, float sliceLength, const Engine::Transform& space)
    : _road(road)
    , _roadWidth(roadWidth)
    , _lift(lift)
    , _sliceLength(sliceLength)
    , _space(space)
{
}

void RoadLayerMeshBuilder::Add(const RoadPieces& pieces, double begin, double end)
{
    // Written as a negated comparison so that NaN is turned away too; the range is divided by
    // later.
    if (!(end > begin) || pieces.Count < 1)
        return;
    const double from = _road.FractionOfPercent(begin);
    const double to = _road.FractionOfPercent(end);
    for (int j = 0; j < pieces.Count; ++j)
        AddPiece(pieces.FractionAt(j), pieces.FractionAt(j + 1), from, to, begin, end);
}

void RoadLayerMeshBuilder::AddPiece(double start, double finish, double from, double to, double begin, double end)
{
    const double a = std::max(start, from);
    const double b = std::min(finish, to);
    if (a >= b || !(finish > start))
        return;
    // Sampled at the ends of the whole piece, not of the clipped part, so a layer that starts
    // midway still lies on the same road top.
    const RoadPoint p0 = _road.At(start);
    const RoadPoint p1 = _road.At(finish);
    const RoadTop top = RoadTop::Between(p0, p1, _roadWidth);
    Engine::Vector3 up = (p0.Up + p1.Up) * 0.5f;
    // Two opposite ups cancel out and cannot be normalised; a zero up then leaves the vertices
    // unlifted.
    up = up.Magnitude() < MinUp ? Engine::Vector3::Zero() : up.Normalized();

    // Position within the piece, 0..1, while the next one gives the texture's v over the whole
    // range, so v runs on from piece to piece.
    auto progress = [&](double f) { return static_cast<float>((f - start) / (finish - start)); };
    auto along = [&](double f) { return static_cast<float>((_road.PercentAt(f) - begin) / (end - begin)); };

    Section previous = AddSection(top, progress(a), up, along(a));
    const float metres = (p1.Position - p0.Position).Magnitude();
    // Only the clipped share of the length counts: half of a 10 m piece at 2 m a slice gives 2.5,
    // so 3 slices. At least one is needed, as the loop divides by the count.
    int slices = static_cast<int>(std::ceil(metres * (b - a) / (finish - start) / _sliceLength));
    if (slices < 2)
        slices = 1;
    for (int i = 1; i <= slices; ++i) {
        const double f = a + (b - a) * i / slices;
        const Section next = AddSection(top, progress(f), up, along(f));
        AddTriangle(previous.Left, previous.Split, next.Split);
        AddTriangle(previous.Left, next.Split, next.Left);
        AddTriangle(previous.Split, previous.Right, next.Right);
        AddTriangle(previous.Split, next.Right, next.Split);
        previous = next;
    }
}

RoadLayerMeshBuilder::Section RoadLayerMeshBuilder::AddSection(
    const RoadTop& top, float t, const Engine::Vector3& up, float v)
{
    const Engine::Vector3 left = top.LeftAt(t);
    const Engine::Vector3 right = top.RightAt(t);
    const float k = top.SplitAt(t, up);
    Section section{};
    section.Left = AddVertex(top, left, up, Engine::Vector2(0.0f, v));
    // Clamped so that the middle vertex stays between the two edges.
    section.Split = AddVertex(top, left + (right - left) * Engine::Mathf::Clamp01(k), up, Engine::Vector2(k, v));
    section.Right = AddVertex(top, right, up, Engine::Vector2(1.0f, v));
    return section;
}

std::uint32_t RoadLayerMeshBuilder::AddVertex(
    const RoadTop& top, const Engine::Vector3& ground, const Engine::Vector3& up, const Engine::Vector2& uv)
{
    const float h = top.LiftAt(ground, up) + _lift;
    _vertices.push_back(_space.InverseTransformPoint(ground + up * h));
    _normals.push_back(_space.InverseTransformDirection(up));
    _uvs.push_back(uv);
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void RoadLayerMeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const Engine::Vector3 n = _normals[a] + _normals[b] + _normals[c];
    const Engine::Vector3 f = Engine::Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    // Callers need not care about winding: a triangle facing against its normals has two corners
    // swapped. Positions and normals are both in local space here, so they can be compared.
    if (Engine::Vector3::Dot(n, f) < 0.0f) {
        _triangles.insert(_triangles.end(), {a, c, b});
    } else {
        _triangles.insert(_triangles.end(), {a, b, c});
    }
}

void RoadLayerMeshBuilder::Fill(Engine::Mesh& mesh) const
{
    mesh.Clear();
    // The index width follows from the vertex count and is set before the triangles go in.
    mesh.SetIndexFormat(Engine::Mesh::FormatFor(_vertices.size()));
    mesh.SetVertices(_vertices);
    mesh.SetNormals(_normals);
    mesh.SetUVs(0, _uvs);
    mesh.SetTriangles(_triangles, 0);
    mesh.RecalculateBounds();
}

} // namespace CodeBase::Logic::Track
