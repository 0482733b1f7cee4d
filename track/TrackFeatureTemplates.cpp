/*
 * Builds the object trees of drift zones and their gates directly in code. A zone comes either
 * through a template whose Build calls BuildDriftZone or from a direct call to that function; a
 * gate is built by a direct call. Each tree is newly created, but the gate line's mesh and the
 * materials come from one shared set. Components are added in dependency order, since later ones
 * are handed pointers to earlier ones.
 */
#include "track/TrackFeatureTemplates.h"

#include <functional>

#include "engine/physics/BoxCollider.h"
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
#include "track/ZoneEnterObserver.h"

namespace CodeBase::Logic::Track {

namespace {

// Adapts a build function to the Template interface, so a tree made in code can be instantiated
// like any other template. Build never reads the path.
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

// Makes a new material on every call, so a caller that wants sharing must keep the result, as
// Looks does.
Engine::MaterialPtr MakeMaterial(const char* name, const char* shader, const Engine::Color& color)
{
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(shader), name);
    material->SetMainColor(color);
    return material;
}

// A bar 1 m across standing on its origin (scaled to the road by its owner).
Engine::MeshPtr MakeBar(const char* name)
{
    Engine::MeshPtr mesh = Engine::SplineBlockGenerator::UnitBlock();
    mesh->name = name;
    for (Engine::Vector3& v : mesh->vertices)
        v.y += 0.5f;
    // The vertices were edited in place, so the bounds must be recomputed or they would still
    // describe the block before the lift.
    mesh->MarkModified();
    mesh->RecalculateBounds();
    return mesh;
}

struct Looks {
    Engine::MeshPtr bar = MakeBar("GateLine");
    Engine::MaterialPtr zoneGate
        = MakeMaterial("DriftZoneGateLine", "Skyport/Unlit", Engine::Color(1.0f, 0.6f, 0.0f, 1.0f));
    Engine::MaterialPtr strip
        = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/FillStrip"), "DriftZone");
};

// The set is made on the first call, not at program start, and then lives until exit, so all zones
// and gates use the same material instances.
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
    // AddModel has already put the renderer on the line, so this lookup finds it.
    color.SetRenderers({line->GetComponent<Engine::MeshRenderer>()});
    Engine::Object* trigger = world.CreateObject("Trigger", &gate);
    // The box is 20 m wide, 10 m to each side. Its centre is raised by half its height, so it
    // starts at the gate's origin and reaches up to TriggerHeight.
    auto& box = trigger->AddComponent<Engine::BoxCollider>(
        Engine::Vector3(20.0f, Checkpoint::TriggerHeight, Checkpoint::TriggerDepth),
        Engine::Vector3(0.0f, Checkpoint::TriggerHeight * 0.5f, 0.0f));
    box.SetIsTrigger(true);
    trigger->AddComponent<PlayerCarEnterObserver>();
}

} // namespace

std::shared_ptr<const Engine::Template> TrackFeatureTemplates::DriftZone(
    ZoneLook look, const TrackFeatureServices* services)
{
    // The look is captured by value because the template outlives this call; services is captured
    // as a bare pointer and passed on at each Build.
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
    // The Track:: qualifier is needed: inside this class plain DriftZone names the static method,
    // not the component.
    auto& zone = root->AddComponent<Track::DriftZone>();
    zone.SetZoneMesh(&mesh);
    auto& fx = root->AddComponent<DriftZoneFx>();
    fx.CelebrateOnComplete = look.Celebrate;
    fx.SetDependencies(services);
    Engine::Object* enter = world.CreateObject("Enter", root);
    auto& box = enter->AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    // The observer is given the zone's address, so the zone component has to be added before this
    // child is completed.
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
