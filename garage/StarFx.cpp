/*
 * Shows a gold star that pops up, turns and shrinks away, then removes its own object. Construct
 * sets the place and lifetime and must run before Start, which uses the lifetime as the delay for
 * the destroy; Update works out size and turn from the age. All stars share one mesh and one
 * material, built on first use.
 */
#include "garage/StarFx.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace CodeBase::Garage {

namespace {

constexpr float OuterRadius = 0.32f; // metres
constexpr float InnerRadius = 0.14f;

// A five-pointed star in the object's xy plane, both faces.
std::shared_ptr<Engine::Mesh> StarMesh()
{
    static std::shared_ptr<Engine::Mesh> mesh = [] {
        auto star = std::make_shared<Engine::Mesh>("PurchaseStar");
        std::vector<Engine::Vector3> vertices{{0.0f, 0.0f, 0.0f}};
        for (int i = 0; i < 10; ++i) {
            // Points start straight up and step by 36 degrees, long and short in turn: i = 0 gives
            // (0, 0.32), i = 1 lies 0.14 out at 126 degrees.
            const float angle = Engine::Mathf::Pi * 0.5f + static_cast<float>(i) * Engine::Mathf::Pi / 5.0f;
            const float radius = i % 2 == 0 ? OuterRadius : InnerRadius;
            vertices.push_back({std::cos(angle) * radius, std::sin(angle) * radius, 0.0f});
        }
        std::vector<std::uint32_t> triangles;
        for (std::uint32_t i = 0; i < 10; ++i) {
            const std::uint32_t a = 1 + i;
            // The modulo closes the ring: for i = 9 the next point is 1 + 10 % 10 = 1.
            const std::uint32_t b = 1 + (i + 1) % 10;
            triangles.insert(triangles.end(), {0, a, b, 0, b, a});
        }
        star->SetVertices(std::move(vertices));
        // One normal per vertex: the centre and ten points make 11.
        star->SetNormals(std::vector<Engine::Vector3>(11, Engine::Vector3{0.0f, 0.0f, -1.0f}));
        star->SetTriangles(std::move(triangles));
        star->RecalculateBounds();
        return star;
    }();
    return mesh;
}

std::shared_ptr<Engine::Material> StarMaterial()
{
    static std::shared_ptr<Engine::Material> material = [] {
        auto gold = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Unlit"), "PurchaseStar");
        gold->SetMainColor(Engine::Color{1.0f, 0.84f, 0.25f, 1.0f});
        return gold;
    }();
    return material;
}

} // namespace

void StarFx::Construct(const Engine::Vector3& localPosition, float duration)
{
    GetTransform().SetLocalPosition(localPosition);
    _duration = duration;
}

void StarFx::Start()
{
    Build();
    GetWorld().Destroy(GetObject(), _duration);
}

void StarFx::Build()
{
    if (!GetComponent<Engine::MeshFilter>())
        GetObject()->AddComponent<Engine::MeshFilter>(StarMesh());
    if (!GetComponent<Engine::MeshRenderer>())
        GetObject()->AddComponent<Engine::MeshRenderer>(StarMaterial());
    // Starting at zero keeps the star from being seen at full size before the first Update.
    GetTransform().SetLocalScale(Engine::Vector3{0.0f, 0.0f, 0.0f});
}

void StarFx::Update()
{
    _age += GetTime().deltaTime;
    // With a duration of 1 second, age 0.1 gives size 0.5, 0.2 gives 1 and 0.6 gives 0.5 again. A
    // duration of zero counts as finished, which avoids dividing by it.
    const float t = _duration > 0.0f ? Engine::Mathf::Clamp01(_age / _duration) : 1.0f;
    // Pops to full size in the first fifth, then shrinks to nothing.
    const float size = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
    GetTransform().SetLocalScale(Engine::Vector3{size, size, size});
    GetTransform().SetLocalEulerAngles(Engine::Vector3{0.0f, 0.0f, t * 220.0f});
}

} // namespace CodeBase::Garage
