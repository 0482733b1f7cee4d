/*
 * Turns pillar placements into one triangle mesh by stacking horizontal cross-sections and joining
 * them with side strips. Each Add appends to the shared vertex, stripe and index arrays, and Fill
 * copies what has gathered into a mesh without clearing it. The road and the transform are held by
 * reference, so both must outlive the builder. Sections are computed in world space and converted
 * to the local frame only when stored.
 */
#include "trials/PillarMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace CodeBase::Logic::Trials {

namespace {

constexpr float ChamferLimit = 0.5f;
// Side i runs from corner i to corner i + 1, so side 3 is the face at -halfAlong and side 7 the
// one at +halfAlong. Reordering the corners in MakeRing would move the stripes.
constexpr int AlongBack = 3;
constexpr int AlongFront = 7;

Engine::Vector3 Lerp(const Engine::Vector3& a, const Engine::Vector3& b, float t)
{
    return a + (b - a) * t;
}

} // namespace

PillarMeshBuilder::PillarMeshBuilder(
    PillarShape shape, const RoadSurface& road, float inset, const Engine::Transform& space)
    : _shape(shape)
    , _road(road)
    , _inset(inset)
    , _space(space)
{
}

// Offsets are taken along the road and across it, with across = up x along, so a flat direction
// gives a level ring. A default trunk has half sizes 3.5 and 2.75 and a chamfer of 0.7, which puts
// its first corner at (3.5, 2.05). A zero direction collapses the ring onto its centre.
PillarMeshBuilder::Ring PillarMeshBuilder::MakeRing(
    const Engine::Vector3& centre, const Engine::Vector3& along, float halfAlong) const
{
    const float t = _shape.Thickness * 0.5f;
    // The larger of the two chamfer rules: half the smaller half size.
    const float c = std::min(_shape.Chamfer, ChamferLimit * std::min(halfAlong, t));
    const Engine::Vector3 across = Engine::Vector3::Cross(Engine::Vector3::Up(), along);
    const Engine::Vector2 corners[RingCorners] = {
        {halfAlong, t - c},
        {halfAlong - c, t},
        {c - halfAlong, t},
        {-halfAlong, t - c},
        {-halfAlong, c - t},
        {c - halfAlong, -t},
        {halfAlong - c, -t},
        {halfAlong, c - t},
    };
    Ring ring;
    for (int i = 0; i < RingCorners; ++i)
        ring[static_cast<std::size_t>(i)] = centre + along * corners[i].x + across * corners[i].y;
    return ring;
}

// Each corner gets its own height, so the top tilts with a banked road instead of cutting through
// it.
void PillarMeshBuilder::UnderRoad(Ring& ring, float distance) const
{
    for (Engine::Vector3& corner : ring)
        corner.y = _road.HeightAt(corner, distance) - _inset;
}

// Rings must come bottom to top, since the triangle winding faces outwards only in that order.
// Each side stores its own pair of vertices per ring, so neighbouring sides share none and the
// recalculated normals keep the edges sharp.
void PillarMeshBuilder::SideStrips(const std::vector<Ring>& rings)
{
    for (int side = 0; side < RingCorners; ++side) {
        const auto a = static_cast<std::size_t>(side);
        const auto b = static_cast<std::size_t>((side + 1) % RingCorners);
        const bool striped = side == AlongBack || side == AlongFront;
        const auto first = static_cast<std::uint32_t>(_vertices.size());
        for (const Ring& ring : rings) {
            // Measured before the conversion to local space, so the stripe stays in metres; a
            // default trunk face is 4.1 m wide and runs from -2.05 to 2.05.
            const float h = (ring[b] - ring[a]).Magnitude() * 0.5f;
            _vertices.push_back(_space.InverseTransformPoint(ring[a]));
            _vertices.push_back(_space.InverseTransformPoint(ring[b]));
            _stripes.emplace_back(striped ? -h : NoStripe, 0.0f);
            _stripes.emplace_back(striped ? h : NoStripe, 0.0f);
        }
        for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
            // Ring r of this side starts at first + 2r, and the quad up to the next ring is split
            // along the diagonal v + 1, v + 2.
            const std::uint32_t v = first + static_cast<std::uint32_t>(r * 2);
            _triangles.insert(_triangles.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
        }
    }
}

void PillarMeshBuilder::Add(const PillarPlacement& placement)
{
    if (placement.Kind == PillarKind::Column)
        AddColumn(placement);
    else
        AddFork(placement);
}

void PillarMeshBuilder::AddColumn(const PillarPlacement& p)
{
    const Engine::Vector3 top = p.Top();
    const Engine::Vector3 down = Engine::Vector3::Up() * -1.0f;
    std::vector<Ring> rings{
        MakeRing(top + down * _shape.Length, p.Along, _shape.TrunkWidth * 0.5f),
        MakeRing(top + down * _shape.CapitalDepth, p.Along, _shape.TrunkWidth * 0.5f),
        MakeRing(top, p.Along, _shape.CapitalWidth * 0.5f),
    };
    // Only the last ring is fitted to the road, so the top section has to stay last in the list.
    UnderRoad(rings.back(), p.Distance);
    SideStrips(rings);
}

void PillarMeshBuilder::AddFork(const PillarPlacement& p)
{
    const Engine::Vector3 fork{(p.Back.x + p.Front.x) * 0.5f, std::min(p.Back.y, p.Front.y) - _shape.ForkDepth,
        (p.Back.z + p.Front.z) * 0.5f};
    SideStrips({MakeRing(fork - Engine::Vector3::Up() * _shape.Length, p.Along, _shape.TrunkWidth * 0.5f),
        MakeRing(fork, p.Along, _shape.TrunkWidth * 0.5f)});
    // Sets each leg's outer edge flush with the trunk's: widths 7 and 4 give 3.5 - 2 = 1.5, so the
    // two legs overlap by 1 m at the root.
    const float offset = _shape.TrunkWidth * 0.5f - _shape.LegWidth * 0.5f;
    AddLeg(fork - p.Along * offset, p.Back, p.Along, p.Distance - _shape.Span * 0.5f);
    AddLeg(fork + p.Along * offset, p.Front, p.Along, p.Distance + _shape.Span * 0.5f);
}

void PillarMeshBuilder::AddLeg(
    const Engine::Vector3& root, const Engine::Vector3& top, const Engine::Vector3& along, float distance)
{
    // The control point stands straight above the root, so the leg leaves the trunk vertically and
    // then bends outwards. A root at 65.6 and a top at 99.6 with a bend of 0.55 put it at 84.3.
    const Engine::Vector3 control{root.x, root.y + (top.y - root.y) * std::clamp(_shape.Bend, 0.0f, 1.0f), root.z};
    // At least one segment avoids a division by zero below.
    const int segments = std::max(_shape.LegSegments, 1);
    std::vector<Ring> rings;
    for (int s = 0; s <= segments; ++s) {
        const float u = std::clamp(static_cast<float>(s) / static_cast<float>(segments), 0.0f, 1.0f);
        const Engine::Vector3 point = Lerp(Lerp(root, control, u), Lerp(control, top, u), u);
        rings.push_back(MakeRing(point, along, _shape.LegWidth * 0.5f));
    }
    UnderRoad(rings.back(), distance);
    SideStrips(rings);
}

void PillarMeshBuilder::Fill(Engine::Mesh& mesh) const
{
    mesh.Clear();
    mesh.SetIndexFormat(Engine::Mesh::FormatFor(_vertices.size()));
    mesh.SetVertices(_vertices);
    mesh.SetUVs(0, _stripes);
    mesh.SetTriangles(_triangles);
    // Normals are derived from the vertices and triangles, so both must be set first.
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

} // namespace CodeBase::Logic::Trials
