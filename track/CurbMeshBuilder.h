#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFwd.h"
#include "engine/scene/SceneFwd.h"
#include "track/CurbRing.h"
#include "track/CurbShape.h"
#include "track/CurbStripes.h"
#include "track/CurbTurns.h"

namespace CodeBase::Logic::Track {

// Sweeps the curb section through ring lists into one vertex-coloured mesh
// (one builder per build). Each ring list becomes a closed piece: per pair of
// rings three faces (inner slope, top, outer face), then a cap at each end.
// Vertices are never shared between faces, so the edges stay hard while each
// face's normal turns smoothly from ring to ring. A piece of R rings adds
// 12 (R - 1) + 8 vertices and 6 (R - 1) + 4 triangles.
class CurbMeshBuilder {
public:
    static constexpr int SubMesh = 0;
    static constexpr int MinRings = 2;

    // Vertices are stored in `space`'s local space; `space` must outlive the builder.
    CurbMeshBuilder(
        const CurbShape& shape, const CurbStripes& stripes, CurbTurns turns, const Engine::Transform& space);
    // Vertices are stored as the rings give them.
    CurbMeshBuilder(const CurbShape& shape, const CurbStripes& stripes, CurbTurns turns);

    // Adds one piece; returns the colour of its last stripe (`previous` when
    // the list has fewer than two rings and nothing is added).
    std::optional<Engine::Color> Add(const std::vector<CurbRing>& rings, std::optional<Engine::Color> previous);
    // Clears the mesh and fills it (32-bit indices beyond 65,535 vertices).
    void Fill(Engine::Mesh& mesh) const;

    std::size_t VertexCount() const { return _vertices.size(); }

private:
    // A ring's section points and face normals in `space`: each ring is read
    // once, though the slices on both sides of it and a cap use it.
    struct LocalRing {
        std::array<Engine::Vector3, 4> points;
        std::array<Engine::Vector3, 3> normals;
    };
    LocalRing Local(const CurbRing& ring) const;
    void AddSlice(const LocalRing& from, const LocalRing& to, const Engine::Color& color);
    void AddCap(const LocalRing& ring, const Engine::Vector3& facing, const Engine::Color& color);
    int AddLocalVertex(const Engine::Vector3& position, const Engine::Vector3& normal, const Engine::Color& color);
    // Orders the corners so the triangle faces the way its vertex normals point.
    void AddTriangle(int a, int b, int c);

    CurbStripes _stripes;
    CurbTurns _turns;
    const Engine::Transform* _space; // null: the rings' own space
    std::array<Engine::Vector2, 4> _profile;
    std::array<std::pair<Engine::Vector2, Engine::Vector2>, 3> _faces;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Color> _colors;
    std::vector<std::uint32_t> _triangles;
};

} // namespace CodeBase::Logic::Track
