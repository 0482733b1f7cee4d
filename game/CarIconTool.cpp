/*
 * Run builds a world with one camera, one light and a grid of display cars, then steps it frame by
 * frame while the icon generator's routines walk the cars. Whenever the generator holds a pending
 * icon after a frame, that frame is saved as a PNG named after the model and kit. FrameCar is
 * handed to the grid and places the camera by the size of a car. The catalogue, colours and model
 * library are set up first, because the callback that builds each car uses them by reference.
 */
#include "game/CarIconTool.h"

#include <cmath>
#include <memory>
#include <string>

#include "cars/CarColorProvider.h"
#include "cars/CarModelBuilder.h"
#include "cars/CarModelLibrary.h"
#include "cars/CarsGrid.h"
#include "cars/IconGenerator.h"
#include "core/AssetProvider.h"
#include "core/CarData.h"
#include "core/CarModelData.h"
#include "core/StaticDataService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/GameAssetLoaders.h"

namespace CodeBase::Infrastructure {

namespace {
constexpr const char* LogTag = "Icons";
// The capture camera looks at each car from the front, a little above (the
// grid turns every car 40 degrees, which gives the three-quarter view), from
// as far as its size needs to fill the icon with a margin.
const Engine::Vector3 ViewFrom{0.0f, 0.36f, 1.0f};
// The camera's place until FrameCar first moves it. A car that draws nothing leaves the camera
// where it was.
const Engine::Vector3 CameraOffset{0.0f, 2.3f, 7.6f};
constexpr float FieldOfView = 30.0f;
constexpr float Margin = 0.8f; // of the bounding sphere: a car is long and low, so its corners never reach it

// Bounds of everything the car draws; false when it draws nothing.
bool CarBounds(const Engine::Object& car, Engine::Bounds& bounds)
{
    bool any = false;
    for (const Engine::Renderer* renderer : car.GetComponentsInChildren<Engine::Renderer>()) {
        Engine::Bounds part;
        if (!renderer->WorldBounds(part))
            continue;
        // The first box is copied, not merged, so whatever `bounds` held before takes no part in
        // the result.
        if (any)
            bounds.Encapsulate(part);
        else
            bounds = part;
        any = true;
    }
    return any;
}

void FrameCar(Engine::Object& camera, Engine::Object& car)
{
    Engine::Bounds bounds;
    if (!CarBounds(car, bounds))
        return;
    const float radius = bounds.extents.Magnitude();
    // A sphere fits a view cone when its distance is radius / sin(half the angle). With the
    // margin, a radius of 2.5 gives 2.5 * 0.8 / sin(15°), about 7.7 units.
    const float distance = radius * Margin / std::sin(FieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    Engine::Transform& transform = camera.GetTransform();
    // ViewFrom is about 1.06 long, so without normalising the camera would stand some 6% too far
    // away.
    transform.SetPosition(bounds.center + ViewFrom.Normalized() * distance);
    transform.LookAt(bounds.center);
}
// Multiplied by 400 in runWalk, it caps a whole walk at about 1600 frames; it is not checked icon
// by icon.
constexpr int MaxFramesPerIcon = 4;
} // namespace

int CarIconTool::Run(const Options& options)
{
    Engine::WindowSettings window;
    window.width = options.size;
    window.height = options.size;
    window.title = "Car icons";
    window.vsync = false;
    auto renderer = Engine::GlRenderer::Create(window);
    if (!renderer) {
        Engine::Log::Error(LogTag, "no OpenGL renderer; no icons written");
        return -1;
    }
    // Ownership moves to the render system below, so this plain pointer is kept for the
    // screenshots. It must not be used after the world is gone.
    Engine::GlRenderer* gl = renderer.get();

    Engine::AssetDatabase database(options.dataDir);
    GameAssetLoaders::Register(database);
    AssetManagement::AssetProvider assets(database);
    CodeBase::Services::StaticData::StaticDataService staticData(assets);
    staticData.Load();
    // The fixed seed makes whatever the colour provider draws from it repeat from run to run.
    Engine::Random random(1);
    Cars::Core::CarColorProvider colors(&staticData, random);
    colors.Initialize();
    // Checked before the world is built, so a wrong data folder ends the run with no output folder
    // created.
    if (staticData.AllCarModels().empty()) {
        Engine::Log::Error(LogTag, "no car catalogue under " + options.dataDir.string());
        return -1;
    }
    Cars::Core::CarModelLibrary library(database, staticData.AllCarModels());
    Cars::Core::CarModelBuilder builder(library, colors);

    Engine::World world;
    Engine::RenderSystem::Install(world, std::move(renderer));
    Engine::Object* cameraObject = world.CreateObject("IconCamera");
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetFieldOfView(FieldOfView);
    // Alpha 0 is what leaves the icon transparent around the car.
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    cameraObject->GetTransform().SetPosition(CameraOffset);
    Engine::Object* sun = world.CreateObject("Sun");
    sun->AddComponent<Engine::Light>().SetIntensity(1.15f);
    sun->GetTransform().SetEulerAngles({48.0f, -35.0f, 0.0f});

    Engine::Object* gridObject = world.CreateObject("CarsGrid");
    auto& grid = gridObject->AddComponent<Cars::Core::CarsGrid>();
    grid._cameraTransform = Engine::MakeHandle(cameraObject);
    grid.Framing = FrameCar;
    auto& generator = gridObject->AddComponent<Cars::Core::IconGenerator>();
    generator._carsGrid = Engine::MakeHandle(&grid);
    generator.Initialize(staticData);
    grid.Create(staticData, [&](Data::CarModelId id, Engine::Object* parent) -> Engine::Object* {
        const StaticData::CarModelData* model = staticData.ForCarModel(id);
        if (!model)
            return nullptr;
        Data::CarData car(id);
        // A fresh CarData is given just its id, so the model's defaults go in before the display
        // model is built from it.
        Cars::Core::CarModelBuilder::FillDefaults(car, *model);
        return builder.BuildDisplayModel(parent, *model, car);
    });

    int written = 0;
    auto runWalk = [&](Engine::Routine walk) {
        Engine::RoutineRunner runner(world);
        Engine::RoutineHandle handle = runner.Start(std::move(walk));
        // The pending check keeps the loop going for an icon requested by a walk that has already
        // ended; it still needs a frame before it is saved.
        for (int frame = 0; runner.Count() > 0 || generator.HasPending(); ++frame) {
            world.Frame(Engine::Time::HeadlessFrameSeconds);
            if (!generator.HasPending()) {
                // Reached just on frames without a pending icon, so the cap ends a stalled walk
                // but never drops an icon that is ready.
                if (frame > MaxFramesPerIcon * 400)
                    break;
                continue;
            }
            const auto pending = generator.TakePending();
            std::string name(ToString(pending.Model));
            // Part 0 stands for the model itself and adds no suffix; part 3 gives "<Model>_3".
            if (pending.PartId != 0) {
                name += '_';
                name += std::to_string(pending.PartId);
            }
            // Just the last path component is kept, so "Icons/CarModels" becomes "CarModels"
            // directly under the output folder.
            std::filesystem::path folder = options.outDir / std::filesystem::path(std::string(pending.Folder)).filename();
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            if (gl->SaveScreenshot(folder / (name + ".png")))
                ++written;
        }
        (void)handle;
    };
    runWalk(generator.CreateAllCarModels());
    if (options.bodyKits)
        runWalk(generator.ForAllBodyKits());
    Engine::Log::Info(LogTag, std::to_string(written) + " icons written to " + options.outDir.string());
    return written;
}

} // namespace CodeBase::Infrastructure
