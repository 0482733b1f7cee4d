/*
 * Collects coloured triangles in parallel vertex arrays and hands them over as one mesh. The
 * public Add methods work out corner positions and pass them to AddFace or AddTriangle, which
 * append to the shared arrays, so shapes accumulate in call order. Corners are never shared
 * between faces, which lets each face carry its own flat normal. Corner order decides both that
 * normal and the winding, so it must be kept when a shape is edited. ToMesh comes last, since
 * shapes added later are not in the mesh it returned.
 */
#include "track/SceneryMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"

namespace CodeBase::Logic::Track {

using Engine::Color;
using Engine::Vector3;

namespace {

constexpr float Pi = 3.14159265f;

// A small deterministic hash so a mound's bumps are the same on every run.
float Jitter(std::uint32_t seed, int i)
{
    // Unsigned arithmetic wraps by definition, so the mixing gives the same bits everywhere; the
    // low 16 bits are then scaled to 0..1.
    std::uint32_t h = seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

} // namespace

void SceneryMeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color)
{
    const Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
    // Taken before the pushes, so it is the index of the first new corner.
    const auto index = static_cast<std::uint32_t>(_vertices.size());
    for (const Vector3& p : {a, b, c}) {
        _vertices.push_back(p);
        _normals.push_back(normal);
        _colors.push_back(color);
        // Filled even for plain triangles, because all five vertex arrays must keep the same
        // length for the indices to fit them.
        _uv.emplace_back();
        _uv2.emplace_back();
    }
    _indices.insert(_indices.end(), {index, index + 1, index + 2});
}

void SceneryMeshBuilder::AddFace(
    const std::vector<Vector3>& corners, const Color& color, const std::vector<Engine::Vector2>& uv, const Engine::Vector2& uv2)
{
    // A convex polygon, fanned; corners run so that (b - a) x (c - a) looks outward.
    const Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
    // The normal above comes from the first three corners alone, so a face needs at least three,
    // not in one line, and the rest in the same plane.
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        _vertices.push_back(corners[i]);
        _normals.push_back(normal);
        _colors.push_back(color);
        _uv.push_back(i < uv.size() ? uv[i] : Engine::Vector2{});
        _uv2.push_back(uv2);
    }
    // Four corners give triangles 0-1-2 and 0-2-3; n corners give n - 2.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        _indices.insert(_indices.end(), {first, first + i, first + i + 1});
}

void SceneryMeshBuilder::AddBox(const Vector3& base, const Vector3& size, const Color& color, float yaw)
{
    // A band height of 0 yields a single band, which takes the wall colour, so the box has four
    // plain sides.
    AddTower(base, size, yaw, color, color, color, 0.0f);
}

void SceneryMeshBuilder::AddTower(const Vector3& base, const Vector3& size, float yaw, const Color& wall,
    const Color& windows, const Color& roof, float band)
{
    AddTowerFaces(base, size, yaw, wall, &windows, 0, roof, band);
}

void SceneryMeshBuilder::AddBandedTower(const Vector3& base, const Vector3& size, float yaw, const Color& wall,
    int windowSlot, const Color& roof, float band)
{
    // One flag for the whole mesh: a single banded tower makes ToMesh write the uvs of every shape
    // gathered with it.
    _banded = true;
    AddTowerFaces(base, size, yaw, wall, nullptr, windowSlot, roof, band);
}

// Shared body of both tower kinds, chosen by whether `windows` is null. In the one-quad case u
// runs from 0 at the ground to the band count at the top, while v holds the total count at all
// corners; the second uv set carries the slot plus one, so slot 0 is written as 1.
void SceneryMeshBuilder::AddTowerFaces(const Vector3& base, const Vector3& size, float yaw, const Color& wall,
    const Color* windows, int windowSlot, const Color& roof, float band)
{
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0.0f, yaw, 0.0f);
    const float hx = size.x * 0.5f;
    const float hz = size.z * 0.5f;
    const auto at = [&](float x, float y, float z) { return base + turn * Vector3(x, y, z); };
    // Side walls: bands from the ground up, alternating wall and windows.
    const Vector3 corners[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
    // The quotient is cut down to a whole number and the bands stretch to fill the height: 20 m
    // with 3 m bands gives 6 bands of about 3.33 m.
    const int bands = band > 0.0f ? std::max(1, static_cast<int>(size.y / band)) : 1;
    const float count = static_cast<float>(bands);
    for (int side = 0; side < 4; ++side) {
        const Vector3& a = corners[side];
        const Vector3& b = corners[(side + 1) % 4];
        // Seen from outside the box, corners run clockwise about -Y: a, top a, top b, b.
        if (windows == nullptr) {
            // One quad; the shader paints the bands from the uvs.
            AddFace({at(a.x, 0.0f, a.z), at(a.x, size.y, a.z), at(b.x, size.y, b.z), at(b.x, 0.0f, b.z)}, wall,
                {{0.0f, count}, {count, count}, {count, count}, {0.0f, count}},
                {static_cast<float>(windowSlot + 1), 0.0f});
            continue;
        }
        // Odd bands are windows, except the topmost, which stays wall under the roof: of 6 bands,
        // 1 and 3 are windows and 5 is not.
        for (int k = 0; k < bands; ++k) {
            const float y0 = size.y * static_cast<float>(k) / count;
            const float y1 = size.y * static_cast<float>(k + 1) / count;
            AddFace({at(a.x, y0, a.z), at(a.x, y1, a.z), at(b.x, y1, b.z), at(b.x, y0, b.z)},
                (k % 2 == 1 && k + 1 < bands) ? *windows : wall);
        }
    }
    AddFace({at(-hx, size.y, -hz), at(-hx, size.y, hz), at(hx, size.y, hz), at(hx, size.y, -hz)}, roof);
    AddFace({at(-hx, 0, -hz), at(hx, 0, -hz), at(hx, 0, hz), at(-hx, 0, hz)}, wall);
}

void SceneryMeshBuilder::AddCylinder(const Vector3& base, float radius, float height, int sides, const Color& color)
{
    const auto rim = [&](int i, float y) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(sides);
        return base + Vector3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    std::vector<Vector3> top;
    std::vector<Vector3> bottom;
    for (int i = 0; i < sides; ++i) {
        AddFace({rim(i, 0), rim(i, height), rim(i + 1, height), rim(i + 1, 0)}, color);
        // The top runs backwards so its normal points up, while the bottom runs forwards to face
        // down. With 6 sides the top starts at rim 6, the same spot as rim 0.
        top.push_back(rim(sides - i, height));
        bottom.push_back(rim(i, 0));
    }
    AddFace(top, color);
    AddFace(bottom, color);
}

// Rings are joined by strips from the ground up, then the last ring is closed to the peak. At
// least one ring is required, since the last one is read unconditionally. No bottom face is made.
void SceneryMeshBuilder::AddMound(
    const Vector3& base, float radius, float height, int sides, const std::vector<Ring>& rings, std::uint32_t seed)
{
    std::vector<std::vector<Vector3>> levels;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        std::vector<Vector3> level;
        for (int i = 0; i < sides; ++i) {
            const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(sides);
            // The factor lies between 0.8 and 1.2, so a 10 m ring varies from 8 to 12 m. The
            // stride of 97 gives each point its own hash input for up to 97 sides.
            const float wobble = 0.8f + 0.4f * Jitter(seed, static_cast<int>(r) * 97 + i);
            const float rr = radius * rings[r].radius * wobble;
            level.push_back(base + Vector3(std::cos(a) * rr, height * rings[r].height, std::sin(a) * rr));
        }
        levels.push_back(level);
    }
    for (std::size_t r = 0; r + 1 < levels.size(); ++r) {
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            // A strip takes the colour of its upper ring, so the first ring's colour shows only
            // when it is the sole ring.
            AddTriangle(levels[r][i], levels[r + 1][j], levels[r][j], rings[r + 1].color);
            AddTriangle(levels[r][i], levels[r + 1][i], levels[r + 1][j], rings[r + 1].color);
        }
    }
    const Vector3 peak = base + Vector3(0.0f, height, 0.0f);
    const auto& last = levels.back();
    for (int i = 0; i < sides; ++i)
        AddTriangle(last[i], peak, last[(i + 1) % sides], rings.back().color);
}

void SceneryMeshBuilder::AddPuff(const Vector3& center, const Vector3& radii, const Color& color)
{
    constexpr int Stacks = 4;
    constexpr int Slices = 8;
    const auto point = [&](int stack, int slice) {
        const float phi = Pi * static_cast<float>(stack) / Stacks;
        const float theta = 2.0f * Pi * static_cast<float>(slice) / Slices;
        return center
            + Vector3(std::sin(phi) * std::cos(theta) * radii.x, std::cos(phi) * radii.y,
                std::sin(phi) * std::sin(theta) * radii.z);
    };
    for (int s = 0; s < Stacks; ++s) {
        for (int t = 0; t < Slices; ++t) {
            const Vector3 a = point(s, t), b = point(s, t + 1), c = point(s + 1, t + 1), d = point(s + 1, t);
            // In the first stack a and b meet at the top pole, so this triangle would have no area
            // and no usable normal.
            if (s > 0)
                AddTriangle(a, b, d, color);
            // Likewise c and d meet at the bottom pole in the last stack. Together the two checks
            // leave 48 triangles.
            if (s + 1 < Stacks)
                AddTriangle(b, c, d, color);
        }
    }
}

void SceneryMeshBuilder::AddPlane(const Vector3& center, float size, int cells, const Color& color)
{
    // The grid is centred: size 100 in 10 cells steps by 10 from -50 to 50. Each cell has four
    // corners of its own, making 400 vertices.
    const float step = size / static_cast<float>(cells);
    const float start = -size * 0.5f;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x0 = start + step * static_cast<float>(i);
            const float z0 = start + step * static_cast<float>(j);
            AddFace({center + Vector3(x0, 0, z0), center + Vector3(x0, 0, z0 + step),
                        center + Vector3(x0 + step, 0, z0 + step), center + Vector3(x0 + step, 0, z0)},
                color);
        }
    }
}

void SceneryMeshBuilder::AddHull(
    const Vector3& base, float length, float beam, float height, float yaw, const Color& hull, const Color& deck)
{
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0.0f, yaw, 0.0f);
    const auto at = [&](float x, float y, float z) { return base + turn * Vector3(x, y, z); };
    const float hb = beam * 0.5f;
    const float stern = -length * 0.5f;
    // For a length of 20 the sides run straight from -10 to 6 and then narrow to the bow at 10.
    const float shoulder = length * 0.3f;
    const float bow = length * 0.5f;
    // Outline at deck level, clockwise seen from above: the deck's corners.
    const std::vector<Vector3> outline{
        {-hb, 0, stern}, {-hb, 0, shoulder}, {0, 0, bow}, {hb, 0, shoulder}, {hb, 0, stern}};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector3& a = outline[i];
        const Vector3& b = outline[(i + 1) % outline.size()];
        // Starts at b, not a, because the outline runs the opposite way round from the tower's
        // corners; this keeps the sides facing outward. The underside is left open.
        AddFace({at(b.x, 0, b.z), at(b.x, height, b.z), at(a.x, height, a.z), at(a.x, 0, a.z)}, hull);
    }
    std::vector<Vector3> top;
    for (const Vector3& p : outline)
        top.push_back(at(p.x, height, p.z));
    AddFace(top, deck);
}

Engine::MeshPtr SceneryMeshBuilder::ToMesh(const char* name) const
{
    auto mesh = std::make_shared<Engine::Mesh>(name);
    // The index width follows the vertex count, so it is settled before the indices are set.
    mesh->SetIndexFormat(Engine::Mesh::FormatFor(_vertices.size()));
    mesh->SetVertices(_vertices);
    mesh->SetNormals(_normals);
    mesh->SetColors(_colors);
    if (_banded) {
        mesh->SetUVs(0, _uv);
        mesh->SetUVs(1, _uv2);
    }
    mesh->SetTriangles(_indices, 0);
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace CodeBase::Logic::Track
