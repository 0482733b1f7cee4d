/*
 * Turns a model's shape name, size, colour and shader into a mesh and a material on its object.
 * Build asks MeshOf for the mesh, which checks the input and calls MakeMesh only when no living
 * model already has an equal one; MeshMaker then assembles the faces. Meshes and materials are
 * both cached through weak pointers, so the objects using them keep them alive and a later request
 * rebuilds what has gone.
 */
#include "track/TrackModel.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

namespace {

using Engine::Vector3;

// Flat-shaded faces, each turned to face `outward` whatever order its corners
// come in: a triangle (p, q, r) faces along (q - p) x (r - p).
class MeshMaker {
public:
    // Swapping two corners reverses the cross product, so the face turns towards outward. For
    // (0,0,0), (1,0,0), (0,0,1) the product is (0,-1,0); with outward up the dot product is -1,
    // the last two corners swap and the normal becomes (0,1,0). Only the sign of the dot product
    // counts, so outward need not have unit length. Each triangle adds its own three vertices,
    // which keeps the shading flat.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward)
    {
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f)
            std::swap(b, c);
        const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        for (const Vector3& p : {a, b, c}) {
            _indices.push_back(static_cast<std::uint32_t>(_mesh->vertices.size()));
            _mesh->vertices.push_back(p);
            _mesh->normals.push_back(n);
        }
    }
    // The corners must run around the edge in order, either way round, because the quad is split
    // along the diagonal from a to c.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward)
    {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    // A box between two corners.
    void Box(Vector3 lo, Vector3 hi)
    {
        const Vector3 c = (lo + hi) * 0.5f;
        // The arguments act as flags: 0 takes the coordinate from lo, anything else from hi.
        // Outward directions are measured from the centre, so they hold even if lo and hi are
        // exchanged on an axis.
        auto at = [&](float x, float y, float z) { return Vector3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
        Quad(at(0, 0, 0), at(0, 1, 0), at(0, 1, 1), at(0, 0, 1), Vector3(lo.x - c.x, 0, 0));
        Quad(at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1), Vector3(hi.x - c.x, 0, 0));
        Quad(at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), at(0, 0, 1), Vector3(0, lo.y - c.y, 0));
        Quad(at(0, 1, 0), at(1, 1, 0), at(1, 1, 1), at(0, 1, 1), Vector3(0, hi.y - c.y, 0));
        Quad(at(0, 0, 0), at(1, 0, 0), at(1, 1, 0), at(0, 1, 0), Vector3(0, 0, lo.z - c.z));
        Quad(at(0, 0, 1), at(1, 0, 1), at(1, 1, 1), at(0, 1, 1), Vector3(0, 0, hi.z - c.z));
    }
    // A round prism along `axis` (a unit axis vector) from `base`, `length` long.
    void Prism(Vector3 base, Vector3 axis, Vector3 u, Vector3 v, float radius, float length, int sides)
    {
        const Vector3 top = base + axis * length;
        for (int i = 0; i < sides; ++i) {
            const float a0 = 2.0f * std::numbers::pi_v<float> * i / sides;
            const float a1 = 2.0f * std::numbers::pi_v<float> * (i + 1) / sides;
            const Vector3 r0 = (u * std::cos(a0) + v * std::sin(a0)) * radius;
            const Vector3 r1 = (u * std::cos(a1) + v * std::sin(a1)) * radius;
            Quad(base + r0, base + r1, top + r1, top + r0, r0 + r1);
            Triangle(base, base + r0, base + r1, axis * -1.0f);
            Triangle(top, top + r0, top + r1, axis);
        }
    }
    // The upward part of the outward hint follows the slope, but the hint only picks the facing;
    // the normal itself comes from the corners. Height must not be zero, as it is a divisor.
    void Cone(Vector3 base, float radius, float height, int sides)
    {
        const Vector3 apex = base + Vector3(0.0f, height, 0.0f);
        for (int i = 0; i < sides; ++i) {
            const float a0 = 2.0f * std::numbers::pi_v<float> * i / sides;
            const float a1 = 2.0f * std::numbers::pi_v<float> * (i + 1) / sides;
            const Vector3 r0(std::cos(a0) * radius, 0.0f, std::sin(a0) * radius);
            const Vector3 r1(std::cos(a1) * radius, 0.0f, std::sin(a1) * radius);
            // No bottom: the cone stands on its foot.
            Triangle(base + r0, base + r1, apex, (r0 + r1) + Vector3(0.0f, radius * radius / height, 0.0f));
        }
    }
    // Moves the indices into the mesh and hands the mesh out, so a maker is good for one mesh.
    Engine::MeshPtr Done(const std::string& name)
    {
        _mesh->name = name;
        _mesh->SetTriangles(std::move(_indices));
        _mesh->RecalculateBounds();
        return _mesh;
    }

private:
    Engine::MeshPtr _mesh = std::make_shared<Engine::Mesh>();
    std::vector<std::uint32_t> _indices;
};

Engine::MeshPtr MakeMesh(const std::string& shape, const Vector3& s)
{
    MeshMaker maker;
    if (shape == "Box") {
        maker.Box(Vector3(-s.x * 0.5f, 0.0f, -s.z * 0.5f), Vector3(s.x * 0.5f, s.y, s.z * 0.5f));
    } else if (shape == "Cylinder") {
        // Here x is the diameter and y the height; z does not affect the shape.
        maker.Prism(Vector3::Zero(), Vector3::Up(), Vector3::Right(), Vector3::Forward(), s.x * 0.5f, s.y, 20);
    } else if (shape == "Disc") {
        // Here x is the diameter and z the thickness. Unlike the other shapes the disc is centred
        // on the origin, so half of it lies below.
        maker.Prism(
            Vector3(0.0f, 0.0f, -s.z * 0.5f), Vector3::Forward(), Vector3::Right(), Vector3::Up(), s.x * 0.5f, s.z, 24);
    } else if (shape == "Cone") {
        // A cone of x 0.5 and y 1 gets a square foot 0.06 high and a cone of radius 0.18 and
        // height 0.94 on top of it.
        const float foot = s.y * 0.06f;
        maker.Box(Vector3(-s.x * 0.5f, 0.0f, -s.x * 0.5f), Vector3(s.x * 0.5f, foot, s.x * 0.5f));
        maker.Cone(Vector3(0.0f, foot, 0.0f), s.x * 0.36f, s.y - foot, 16);
    } else if (shape == "Arch") {
        // The caps keep wide arches slender: at 12 wide and 6 high the posts are 0.6 and the beam
        // 0.8, leaving an opening 10.8 by 5.2. The posts end where the beam begins, so the boxes
        // do not overlap.
        const float post = std::min(s.x * 0.1f, 0.6f);
        const float beam = std::min(s.y * 0.15f, 0.8f);
        const float hx = s.x * 0.5f, hz = s.z * 0.5f;
        maker.Box(Vector3(-hx, 0.0f, -hz), Vector3(-hx + post, s.y - beam, hz));
        maker.Box(Vector3(hx - post, 0.0f, -hz), Vector3(hx, s.y - beam, hz));
        maker.Box(Vector3(-hx, s.y - beam, -hz), Vector3(hx, s.y, hz));
    } else {
        return nullptr;
    }
    return maker.Done("TrackModel/" + shape);
}

} // namespace

bool TrackModel::IsShape(const std::string& shape)
{
    // These names must match the branches of MakeMesh, which returns null for any other.
    return shape == "Box" || shape == "Cylinder" || shape == "Disc" || shape == "Cone" || shape == "Arch";
}

Engine::MeshPtr TrackModel::MeshOf(const std::string& shape, const Engine::Vector3& size)
{
    // Written as !(x > 0) so that NaN is rejected too; it would break the ordering of the map keys
    // below.
    if (!IsShape(shape) || !(size.x > 0.0f) || !(size.y > 0.0f) || !(size.z > 0.0f))
        return nullptr;
    // Equal models share their mesh while any of them lives.
    static std::map<std::tuple<std::string, float, float, float>, std::weak_ptr<Engine::Mesh>> shared;
    auto& slot = shared[{shape, size.x, size.y, size.z}];
    if (Engine::MeshPtr mesh = slot.lock())
        return mesh;
    Engine::MeshPtr mesh = MakeMesh(shape, size);
    slot = mesh;
    return mesh;
}

bool TrackModel::Build()
{
    // Checked before the object is touched, so a bad shape or size leaves its components as they
    // were.
    Engine::MeshPtr mesh = MeshOf(Shape, Size);
    if (!mesh)
        return false;
    static std::map<std::tuple<std::string, std::string, float, float, float, float>, std::weak_ptr<Engine::Material>>
        materials;
    // Every value that goes into the material is part of the key, so models differing only in
    // colour never share one.
    auto& slot = materials[{Material, Shader, Color.r, Color.g, Color.b, Color.a}];
    Engine::MaterialPtr material = slot.lock();
    if (!material) {
        material = std::make_shared<Engine::Material>(Engine::Shader::Find(Shader), Material);
        material->SetMainColor(Color);
        slot = material;
    }
    Engine::Object* object = GetObject();
    // Existing components are reused, so building again replaces the mesh and material instead of
    // adding a second filter or renderer.
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    if (!filter)
        filter = &object->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    auto* renderer = object->GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        renderer = &object->AddComponent<Engine::MeshRenderer>(material);
    else
        renderer->SetSharedMaterial(material);
    return true;
}

} // namespace CodeBase::Logic::Track
