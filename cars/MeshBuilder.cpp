/*
 * Builds simple solids as one flat-shaded mesh from two primitives, a quad and a triangle. Boxes
 * and lofts become eight-cornered solids made of quads, while cylinders add quads and triangles
 * directly. Each face is given a point inside the solid, and its outward normal and index order
 * are worked out from that, so corners may run either way round. Shapes accumulate in shared
 * arrays, from which Build fills a new mesh.
 */
#include "cars/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/math/Mathf.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

// The corners must follow the outline, since a and c, and b and d, are taken as diagonals.
void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& inside,
    const Engine::Color& color)
{
    // Crossing the diagonals gives one average normal even when the corners are not coplanar. For
    // a flat quad the length is twice the area.
    Vector3 normal = Vector3::Cross(c - a, d - b);
    const float length = normal.Magnitude();
    if (length < 1e-9f)
        return; // a collapsed face adds nothing
    normal = normal / length;
    const Vector3 center = (a + b + c + d) * 0.25f;
    // In a unit cube centred on the origin, bottom and top both yield (0, -1, 0). The bottom's dot
    // product is 0.5 and stays; the top's is -0.5, so its normal becomes (0, 1, 0).
    const bool flip = Vector3::Dot(normal, center - inside) < 0.0f;
    if (flip)
        normal = -normal;

    // Taken before the corners are pushed, so it is the index of this face's first vertex. Faces
    // share no vertices, which keeps their edges hard.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const Vector3 corners[4] = {a, b, c, d};
    const Engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back(corners[i]);
        _normals.push_back(normal);
        _colors.push_back(color);
        _uv.push_back(uvs[i]);
    }
    // Each half is wound on its own, so that a quad that is not quite flat
    // still faces out with both.
    const auto half = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        const Vector3 winding
            = Vector3::Cross(corners[j - base] - corners[i - base], corners[k - base] - corners[i - base]);
        // If two corners coincide, one half has no area; its product is 0 and it keeps the given
        // order.
        if (Vector3::Dot(winding, normal) >= 0.0f)
            _indices.insert(_indices.end(), {i, j, k});
        else
            _indices.insert(_indices.end(), {i, k, j});
    };
    half(base, base + 1, base + 2);
    half(base, base + 2, base + 3);
}

void MeshBuilder::AddTriangle(
    const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside, const Engine::Color& color)
{
    Vector3 normal = Vector3::Cross(b - a, c - a);
    const float length = normal.Magnitude();
    if (length < 1e-12f)
        return;
    normal = normal / length;
    const bool reverse = Vector3::Dot(normal, (a + b + c) / 3.0f - inside) < 0.0f;
    if (reverse)
        normal = -normal;
    // The four vertex arrays grow together, one entry each per corner, so one base index serves
    // them all.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const Vector3 corners[3] = {a, b, c};
    const Engine::Vector2 uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        _vertices.push_back(corners[i]);
        _normals.push_back(normal);
        _colors.push_back(color);
        _uv.push_back(uvs[i]);
    }
    if (!reverse)
        _indices.insert(_indices.end(), {base, base + 1, base + 2});
    else
        _indices.insert(_indices.end(), {base, base + 2, base + 1});
}

// Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order. The corner
// average serves as the inside point, which suits convex shapes. A full box adds 24 vertices and
// 36 indices.
void MeshBuilder::AddHexahedron(const Corners& k, const Engine::Color& color)
{
    Vector3 inside = Vector3::Zero();
    for (const Vector3& corner : k)
        inside += corner;
    inside = inside / 8.0f;
    AddQuad(k[0], k[1], k[2], k[3], inside, color); // bottom
    AddQuad(k[4], k[5], k[6], k[7], inside, color); // top
    AddQuad(k[0], k[1], k[5], k[4], inside, color); // back (-z)
    AddQuad(k[3], k[2], k[6], k[7], inside, color); // front (+z)
    AddQuad(k[0], k[3], k[7], k[4], inside, color); // left (-x)
    AddQuad(k[1], k[2], k[6], k[5], inside, color); // right (+x)
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size, const Engine::Color& color)
{
    AddBox(center, size, Engine::Quaternion::Identity(), color);
}

void MeshBuilder::AddBox(
    const Vector3& center, const Vector3& size, const Engine::Quaternion& rotation, const Engine::Color& color)
{
    const Vector3 h = size * 0.5f;
    // Rotates the offset before adding the centre, so the box turns about its own middle.
    const auto at = [&](float x, float y, float z) { return center + rotation * Vector3(x, y, z); };
    AddHexahedron({at(-h.x, -h.y, -h.z), at(h.x, -h.y, -h.z), at(h.x, -h.y, h.z), at(-h.x, -h.y, h.z),
                      at(-h.x, h.y, -h.z), at(h.x, h.y, -h.z), at(h.x, h.y, h.z), at(-h.x, h.y, h.z)},
        color);
}

void MeshBuilder::AddLoft(const std::vector<Section>& sections, const Engine::Color& color)
{
    // Each neighbouring pair makes a closed block, so three sections give two blocks. Writing i +
    // 1 keeps an empty list from wrapping the unsigned size; fewer than two sections add nothing.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const Section& r = sections[i];
        const Section& f = sections[i + 1];
        AddHexahedron(
            {Vector3(r.centerX - r.halfWidthBottom, r.bottom, r.z),
                Vector3(r.centerX + r.halfWidthBottom, r.bottom, r.z),
                Vector3(f.centerX + f.halfWidthBottom, f.bottom, f.z),
                Vector3(f.centerX - f.halfWidthBottom, f.bottom, f.z), Vector3(r.centerX - r.halfWidthTop, r.top, r.z),
                Vector3(r.centerX + r.halfWidthTop, r.top, r.z), Vector3(f.centerX + f.halfWidthTop, f.top, f.z),
                Vector3(f.centerX - f.halfWidthTop, f.top, f.z)},
            color);
    }
}

void MeshBuilder::AddCylinderX(
    const Vector3& center, float radius, float width, int segments, const Engine::Color& color)
{
    segments = std::max(segments, 3);
    const float hx = width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        // Angle 0 points to +y and grows towards +z. Each segment adds 10 vertices: four for the
        // tread and three for each side.
        const float a0 = Engine::Mathf::Pi * 2.0f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = Engine::Mathf::Pi * 2.0f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 p0(0.0f, std::cos(a0) * radius, std::sin(a0) * radius);
        const Vector3 p1(0.0f, std::cos(a1) * radius, std::sin(a1) * radius);
        const Vector3 l0 = center + p0 + Vector3(-hx, 0, 0), l1 = center + p1 + Vector3(-hx, 0, 0);
        const Vector3 r0 = center + p0 + Vector3(hx, 0, 0), r1 = center + p1 + Vector3(hx, 0, 0);
        AddQuad(l0, l1, r1, r0, center, color); // tread
        // The side faces fan out from the axle.
        AddTriangle(center + Vector3(-hx, 0, 0), l0, l1, center, color);
        AddTriangle(center + Vector3(hx, 0, 0), r0, r1, center, color);
    }
}

Engine::MeshPtr MeshBuilder::Build(std::string name) const
{
    auto mesh = std::make_shared<Engine::Mesh>(std::move(name));
    // The format is chosen from the vertex count before the indices are set, as large meshes need
    // wider ones.
    mesh->SetIndexFormat(Engine::Mesh::FormatFor(_vertices.size()));
    mesh->SetVertices(_vertices);
    mesh->SetNormals(_normals);
    mesh->SetColors(_colors);
    mesh->SetUVs(0, _uv);
    mesh->SetTriangles(_indices);
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace CodeBase::Cars::Core
