#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace CodeBase::Logic::Track {

// Low-poly, flat-shaded, vertex-coloured models for the scenery: city
// towers with window bands, boxes, cylinders, mounds, puffs and flat
// planes, gathered into one mesh (32-bit indices when it grows past 65,535
// vertices). Every face looks outward.
class SceneryMeshBuilder {
public:
    // A box standing on `base` (its bottom centre), turned `yaw` degrees about Y.
    void AddBox(const Engine::Vector3& base, const Engine::Vector3& size, const Engine::Color& color, float yaw = 0.0f);
    // A tower: a box whose sides alternate wall and window bands `band` metres
    // high, with a roof of its own colour.
    void AddTower(const Engine::Vector3& base, const Engine::Vector3& size, float yaw, const Engine::Color& wall,
        const Engine::Color& windows, const Engine::Color& roof, float band);
    // The same tower for the "Skyport/Tower" shader, which paints the bands:
    // each side one quad whose uvs count the bands up the wall, the window
    // colour slot `windowSlot` of the material's band colours. A dozen
    // triangles however tall it stands.
    void AddBandedTower(const Engine::Vector3& base, const Engine::Vector3& size, float yaw, const Engine::Color& wall,
        int windowSlot, const Engine::Color& roof, float band);
    // A vertical cylinder standing on `base`.
    void AddCylinder(const Engine::Vector3& base, float radius, float height, int sides, const Engine::Color& color);
    // A mound: rings of (radius share, height share, colour) from the ground up, closed by a point.
    struct Ring {
        float radius;
        float height;
        Engine::Color color;
    };
    void AddMound(const Engine::Vector3& base, float radius, float height, int sides, const std::vector<Ring>& rings,
        std::uint32_t seed);
    // A squashed sphere (a cloud puff, a tree crown).
    void AddPuff(const Engine::Vector3& center, const Engine::Vector3& radii, const Engine::Color& color);
    // A flat quad grid facing up, `size` metres square in `cells` x `cells`.
    void AddPlane(const Engine::Vector3& center, float size, int cells, const Engine::Color& color);
    // A ship's hull: a box with a pointed bow along +Z.
    void AddHull(const Engine::Vector3& base, float length, float beam, float height, float yaw,
        const Engine::Color& hull, const Engine::Color& deck);

    std::size_t VertexCount() const { return _vertices.size(); }
    Engine::MeshPtr ToMesh(const char* name) const;

private:
    // Geometry bands in `windows`, or (null) one quad a side for the banded shader.
    void AddTowerFaces(const Engine::Vector3& base, const Engine::Vector3& size, float yaw, const Engine::Color& wall,
        const Engine::Color* windows, int windowSlot, const Engine::Color& roof, float band);
    void AddFace(const std::vector<Engine::Vector3>& corners, const Engine::Color& color,
        const std::vector<Engine::Vector2>& uv = {}, const Engine::Vector2& uv2 = {});
    void AddTriangle(
        const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Color& color);

    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Color> _colors;
    std::vector<Engine::Vector2> _uv; // written out only once a banded tower needs them
    std::vector<Engine::Vector2> _uv2;
    bool _banded = false;
    std::vector<std::uint32_t> _indices;
};

} // namespace CodeBase::Logic::Track
