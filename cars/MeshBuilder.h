#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace CodeBase::Cars::Core {

// A small procedural mesh builder for car models: flat-shaded solids with a
// vertex colour each, in the owning object's local space (x right, y up,
// z forward, metres). Every face is wound to face outward from the solid's
// centre: a triangle (p, q, r) faces along (q - p) x (r - p).
//
//     MeshBuilder b;
//     b.AddBox({0, 0.5f, 0}, {1.8f, 0.6f, 4.2f}, Engine::Color::White());
//     Engine::MeshPtr mesh = b.Build("Body");
class MeshBuilder {
public:
    // Corners of a six-faced solid: the bottom face, then the top face, each
    // in the order (-x, -z), (+x, -z), (+x, +z), (-x, +z).
    using Corners = std::array<Engine::Vector3, 8>;

    // One quad facing away from `inside`.
    void AddQuad(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Vector3& d,
        const Engine::Vector3& inside, const Engine::Color& color);
    // One triangle facing away from `inside`.
    void AddTriangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
        const Engine::Vector3& inside, const Engine::Color& color);
    void AddHexahedron(const Corners& corners, const Engine::Color& color);
    void AddBox(const Engine::Vector3& center, const Engine::Vector3& size, const Engine::Color& color);
    // A box turned by `rotation` about its centre.
    void AddBox(const Engine::Vector3& center, const Engine::Vector3& size, const Engine::Quaternion& rotation,
        const Engine::Color& color);

    // A cross-section of a loft at one z station: bottom and top heights and
    // the half widths there (a trapezoid, wider at the bottom for a cabin).
    struct Section {
        float z = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        float halfWidthBottom = 0.5f;
        float halfWidthTop = 0.5f;
        float centerX = 0.0f;
    };
    // Solids joining consecutive sections (given from back to front).
    void AddLoft(const std::vector<Section>& sections, const Engine::Color& color);

    // A closed cylinder along the x axis.
    void AddCylinderX(
        const Engine::Vector3& center, float radius, float width, int segments, const Engine::Color& color);

    std::size_t VertexCount() const { return _vertices.size(); }
    std::size_t TriangleCount() const { return _indices.size() / 3; }
    bool Empty() const { return _indices.empty(); }

    // The mesh so far, with bounds; 32-bit indices only above 65535 vertices.
    Engine::MeshPtr Build(std::string name) const;

private:
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Color> _colors;
    std::vector<Engine::Vector2> _uv;
    std::vector<std::uint32_t> _indices;
};

} // namespace CodeBase::Cars::Core
