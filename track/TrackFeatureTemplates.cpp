#include "track/TrackFeatureTemplates.h"

#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/Checkpoint.h"
#include "track/DriftZone.h"
#include "track/DriftZoneFx.h"
#include "track/DriftZoneGate.h"
#include "track/DriftZoneMesh.h"
#include "track/DriftZoneRoadLayer.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"
#include "track/TrackCoin.h"
#include "track/ZoneEnterObserver.h"

namespace CodeBase::Logic::Track {

namespace {

constexpr float CoinRadius = 1.1f; // metres, the model at scale 1
constexpr float CoinThickness = 0.22f;
constexpr int CoinSides = 24;
constexpr float CoinPickupRadius = 1.4f; // metres: a little wider than the disc
constexpr float ConeRadius = 0.35f;
constexpr float ConeHeight = 0.9f;

class CodeTemplate final : public Engine::Template {
public:
    using Builder = std::function<Engine::Object*(Engine::World&, Engine::Object*)>;
    CodeTemplate(std::string path, Builder build)
        : _path(std::move(path))
        , _build(std::move(build))
    {
    }
    const std::string& Path() const override { return _path; }
    std::vector<Engine::Object*> Build(Engine::World& world, Engine::Object* parent) const override
    {
        return {_build(world, parent)};
    }

private:
    std::string _path;
    Builder _build;
};

Engine::MaterialPtr MakeMaterial(const char* name, const char* shader, const Engine::Color& color)
{
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(shader), name);
    material->SetMainColor(color);
    return material;
}

// A solid of revolution about +Y: a ring of `sides` quads from radius r0 at
// height y0 to r1 at y1, capped at both ends.
Engine::MeshPtr MakeTurned(const char* name, float r0, float y0, float r1, float y1, int sides)
{
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = name;
    std::vector<Engine::Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i <= sides; ++i) {
        const float a = i * 2.0f * Engine::Mathf::Pi / sides;
        const float c = std::cos(a);
        const float s = std::sin(a);
        vertices.emplace_back(c * r0, y0, s * r0);
        vertices.emplace_back(c * r1, y1, s * r1);
    }
    const auto bottom = static_cast<std::uint32_t>(vertices.size());
    vertices.emplace_back(0.0f, y0, 0.0f);
    vertices.emplace_back(0.0f, y1, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        // Side quad facing outwards, then the two caps.
        triangles.insert(triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        triangles.insert(triangles.end(), {bottom, a, a + 2});
        triangles.insert(triangles.end(), {bottom + 1, a + 3, a + 1});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A bar 1 m across standing on its origin (scaled to the road by its owner).
Engine::MeshPtr MakeBar(const char* name)
{
    Engine::MeshPtr mesh = Engine::SplineBlockGenerator::UnitBlock();
    mesh->name = name;
    for (Engine::Vector3& v : mesh->vertices)
        v.y += 0.5f;
    mesh->MarkModified();
    mesh->RecalculateBounds();
    return mesh;
}

struct Looks {
    Engine::MeshPtr coin
        = MakeTurned("Coin", CoinRadius, -CoinThickness * 0.5f, CoinRadius, CoinThickness * 0.5f, CoinSides);
    Engine::MeshPtr cone = MakeTurned("Cone", ConeRadius, 0.0f, 0.04f, ConeHeight, 16);
    Engine::MeshPtr bar = MakeBar("GateLine");
    Engine::MaterialPtr gold = MakeMaterial("Coin", "Skyport/Lit", Engine::Color(1.0f, 0.78f, 0.12f, 1.0f));
    Engine::MaterialPtr orange = MakeMaterial("Cone", "Skyport/Lit", Engine::Color(1.0f, 0.42f, 0.05f, 1.0f));
    Engine::MaterialPtr gate = MakeMaterial("CheckpointLine", "Skyport/Unlit", Engine::Color(0.95f, 0.95f, 1.0f, 1.0f));
    Engine::MaterialPtr zoneGate
        = MakeMaterial("DriftZoneGateLine", "Skyport/Unlit", Engine::Color(1.0f, 0.6f, 0.0f, 1.0f));
    Engine::MaterialPtr strip
        = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/FillStrip"), "DriftZone");
};

const Looks& SharedLooks()
{
    static const Looks looks;
    return looks;
}

Engine::Object* AddModel(Engine::World& world, Engine::Object& parent, const char* name, const Engine::MeshPtr& mesh,
    const Engine::MaterialPtr& material)
{
    Engine::Object* model = world.CreateObject(name, &parent);
    model->AddComponent<Engine::MeshFilter>(mesh);
    model->AddComponent<Engine::MeshRenderer>(material);
    return model;
}

// The bar across the road and the player-car trigger of a gate.
void AddGateParts(Engine::World& world, Engine::Object& gate, const Engine::MaterialPtr& material)
{
    Engine::Object* line = AddModel(world, gate, "Line", SharedLooks().bar, material);
    auto& color = gate.AddComponent<PropertyBlockColor>();
    color.SetRenderers({line->GetComponent<Engine::MeshRenderer>()});
    Engine::Object* trigger = world.CreateObject("Trigger", &gate);
    auto& box = trigger->AddComponent<Engine::BoxCollider>(
        Engine::Vector3(20.0f, Checkpoint::TriggerHeight, Checkpoint::TriggerDepth),
        Engine::Vector3(0.0f, Checkpoint::TriggerHeight * 0.5f, 0.0f));
    box.SetIsTrigger(true);
    trigger->AddComponent<PlayerCarEnterObserver>();
}

} // namespace

std::shared_ptr<const Engine::Template> TrackFeatureTemplates::Coin()
{
    static const auto coin
        = std::make_shared<CodeTemplate>("Track/Coin", [](Engine::World& world, Engine::Object* parent) {
              Engine::Object* root = world.CreateObject("Coin", parent);
              root->SetTag(TrackCoin::Tag);
              auto& trigger = root->AddComponent<Engine::SphereCollider>(CoinPickupRadius);
              trigger.SetIsTrigger(true);
              root->AddComponent<TrackCoin>();
              // Standing on its rim, facing along the road.
              Engine::Object* model = AddModel(world, *root, "Model", SharedLooks().coin, SharedLooks().gold);
              (void)model;
              return root;
          });
    return coin;
}

std::shared_ptr<const Engine::Template> TrackFeatureTemplates::Checkpoint()
{
    static const auto checkpoint
        = std::make_shared<CodeTemplate>("Track/Checkpoint", [](Engine::World& world, Engine::Object* parent) {
              Engine::Object* root = world.CreateObject("Checkpoint", parent);
              AddGateParts(world, *root, SharedLooks().gate);
              root->AddComponent<Track::Checkpoint>();
              return root;
          });
    return checkpoint;
}

std::shared_ptr<const Engine::Template> TrackFeatureTemplates::Cone()
{
    static const auto cone
        = std::make_shared<CodeTemplate>("Track/Cone", [](Engine::World& world, Engine::Object* parent) {
              Engine::Object* root = world.CreateObject("Cone", parent);
              AddModel(world, *root, "Model", SharedLooks().cone, SharedLooks().orange);
              root->AddComponent<Engine::BoxCollider>(Engine::Vector3(ConeRadius * 2.0f, ConeHeight, ConeRadius * 2.0f),
                  Engine::Vector3(0.0f, ConeHeight * 0.5f, 0.0f));
              return root;
          });
    return cone;
}

std::shared_ptr<const Engine::Template> TrackFeatureTemplates::DriftZone(
    ZoneLook look, const TrackFeatureServices* services)
{
    return std::make_shared<CodeTemplate>(
        "Track/DriftZone", [look, services](Engine::World& world, Engine::Object* parent) {
            return &BuildDriftZone(world, parent, look, services);
        });
}

Engine::Object& TrackFeatureTemplates::BuildDriftZone(
    Engine::World& world, Engine::Object* parent, const ZoneLook& look, const TrackFeatureServices* services)
{
    Engine::Object* root = world.CreateObject("DriftZone", parent);
    auto& generator = root->AddComponent<Engine::SplineBlockGenerator>();
    generator.SetMeshName("DriftZone");
    root->AddComponent<Engine::MeshFilter>();
    root->AddComponent<Engine::MeshRenderer>(SharedLooks().strip);
    auto& mesh = root->AddComponent<DriftZoneMesh>();
    mesh.SetBlockLength(look.BlockLength);
    if (look.RoadLayer) {
        auto& layer = root->AddComponent<DriftZoneRoadLayer>();
        layer.SetLift(look.Lift);
        layer.SetSliceLength(look.SliceLength);
    }
    auto& zone = root->AddComponent<Track::DriftZone>();
    zone.SetZoneMesh(&mesh);
    auto& fx = root->AddComponent<DriftZoneFx>();
    fx.CelebrateOnComplete = look.Celebrate;
    fx.SetDependencies(services);
    Engine::Object* enter = world.CreateObject("Enter", root);
    auto& box = enter->AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    enter->AddComponent<ZoneEnterObserver>().SetZone(&zone);
    return *root;
}

Engine::Object& TrackFeatureTemplates::BuildDriftZoneGate(
    Engine::World& world, Engine::Object* parent, const TrackFeatureServices* services)
{
    Engine::Object* root = world.CreateObject("DriftZoneGate", parent);
    // Parts first: the gate finds them when it wakes.
    AddGateParts(world, *root, SharedLooks().zoneGate);
    root->AddComponent<DriftZoneGate>().SetDependencies(services);
    return *root;
}

} // namespace CodeBase::Logic::Track
