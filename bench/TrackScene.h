#pragma once

// What the track benchmarks stand on: a world with the track's layers and
// components and a renderer, the race camera and a sun, and a track built on
// the plan the way a race builds it. Include it from a benchmark that links
// game_track, engine_assets, engine_physics, engine_random, engine_render and
// engine_scene.

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "track/EnvironmentLibrary.h"
#include "track/TestTrackLocation.h"
#include "track/TrackBuilder.h"
#include "track/TrackComponents.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatures.h"
#include "track/TrackLayers.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLibrary.h"

namespace Bench {

// The track's components, for the data's coin, checkpoint and cone.
inline Engine::ComponentRegistry TrackRegistry()
{
    Engine::ComponentRegistry registry;
    CodeBase::Logic::Track::RegisterTrackComponents(registry);
    return registry;
}

struct TrackScene {
    Engine::World world;
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    CodeBase::Logic::Track::TrackPartFeatures features;
    Engine::ComponentRegistry registry = TrackRegistry();
    Engine::TemplateLibrary templates{database, registry};
    CodeBase::Logic::Track::TrackFeatureServices services
        = CodeBase::Logic::Track::TrackFeatureServices::WithTemplates(templates);
    CodeBase::Logic::Track::TrackPartLibrary library{database, &features};
    CodeBase::Logic::Track::TestTrackLocation plan;
    Engine::Random random{5};
    CodeBase::Logic::Track::EnvironmentLibrary environments{database, random, 4096};
    Engine::RenderSystem* render = nullptr;

    explicit TrackScene(std::unique_ptr<Engine::IRenderer> backend)
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        CodeBase::Logic::Track::TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
        render = &Engine::RenderSystem::Install(world, std::move(backend));
        services.Random = &random;
        CodeBase::Logic::Track::TrackFeatures::RegisterAll(features, services);
    }

    // The race camera's lens at eye, looking at target, and the sun.
    void AddCameraAndSun(const Engine::Vector3& eye, const Engine::Vector3& target, float farClip)
    {
        Engine::Object* camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition(eye);
        camera->GetTransform().LookAt(target);
        auto& lens = camera->AddComponent<Engine::Camera>();
        lens.SetFieldOfView(62.0f);
        lens.SetClipPlanes(0.3f, farClip);
        world.CreateObject("Sun")->AddComponent<Engine::Light>();
    }

    // The plan's parts chained, their path and the grid, for a race of this
    // level; parts come from the part library unless parts says otherwise.
    CodeBase::Logic::Track::RaceTrack Build(int level, CodeBase::Logic::Track::TrackBuilder::PartSource parts = {})
    {
        if (!parts)
            parts = [this](const std::string& path) { return library.Load(path); };
        CodeBase::Logic::Track::TrackBuilder builder(plan, std::move(parts));
        builder.SetFeatureServices(&services);
        return builder.CreateContainer(world, nullptr)
            .DefineOptionsFor(level)
            .AddParts()
            .BuildPath()
            .BuildStartPosition()
            .Result();
    }
};

} // namespace Bench
