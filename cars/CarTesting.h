#pragma once

// Fixtures and stand-ins for the car tests: a physics world with the track
// and car layers, a long flat road, a driver record, a race world and a
// presenter that write down what they got, and a model factory that builds
// nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cars/CarColorProvider.h"
#include "cars/CarController.h"
#include "cars/CarModelBuilder.h"
#include "cars/CarModelLibrary.h"
#include "cars/CarObjectBuilder.h"
#include "cars/ICarModelFactory.h"
#include "cars/ICarPresenter.h"
#include "cars/IDriverProgress.h"
#include "cars/StandaloneCarModelFactory.h"
#include "core/AssetProvider.h"
#include "core/StaticDataService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "cars/IRaceWorld.h"
#include "track/ITrackProgress.h"
#include "track/TrackLayers.h"

namespace CodeBase::Cars::Core::Testing {

using Journal = std::vector<std::string>;

// The race record as the race subsystem keeps it, writing its calls down.
class FakeDriverProgress final : public Engine::Component, public IDriverProgress {
public:
    explicit FakeDriverProgress(Journal* journal = nullptr)
        : _journal(journal)
    {
    }
    float TrackPercent() const override { return trackPercent; }
    void SetTrackPercent(float percent) override { trackPercent = percent; }
    bool IsPlayer() const override { return isPlayer; }
    bool IsEliminated() const override { return isEliminated; }
    int FinishPlace() const override { return finishPlace; }
    void Initialize(bool player) override
    {
        isPlayer = player;
        trackPercent = 0.0f;
        finishPlace = 50;
        isEliminated = false;
        Note("Initialize");
    }
    void OnStartRace(float delay, bool instant) override
    {
        labelDelay = delay;
        instantLabel = instant;
        Note("OnStartRace");
    }
    void OnEndGame() override { Note("OnEndGame"); }
    void MarkAsEliminated() override
    {
        isEliminated = true;
        finishPlace = 30;
        Note("MarkAsEliminated");
    }

    float trackPercent = 0.0f;
    bool isPlayer = false;
    bool isEliminated = false;
    int finishPlace = 50;
    float labelDelay = -1.0f;
    bool instantLabel = false;

private:
    void Note(const char* what)
    {
        if (_journal)
            _journal->push_back(std::string("driver.") + what);
    }
    Journal* _journal;
};

class RecordingRaceWorld final : public Race::IRaceWorld {
public:
    explicit RecordingRaceWorld(Journal* journal = nullptr)
        : _journal(journal)
    {
    }
    bool IsMultiplayerRace() const override { return multiplayer; }
    bool IsOnlineMultiplayer() const override { return false; }
    void OnFinish(int id) override
    {
        finished.push_back(id);
        Note("world.OnFinish(" + std::to_string(id) + ")");
    }
    void OnLose(int id) override
    {
        lost.push_back(id);
        Note("world.OnLose(" + std::to_string(id) + ")");
    }

    bool multiplayer = false;
    std::vector<int> finished;
    std::vector<int> lost;

private:
    void Note(std::string line)
    {
        if (_journal)
            _journal->push_back(std::move(line));
    }
    Journal* _journal;
};

// Writes every hook down as "presenter.<hook>".
class RecordingPresenter final : public ICarPresenter {
public:
    explicit RecordingPresenter(Journal& journal)
        : _journal(&journal)
    {
    }
    void OnDriftScored(float, float feverValue) override
    {
        ++driftScored;
        lastFever = feverValue;
    }
    void OnFeverStarted() override { Note("OnFeverStarted"); }
    void OnFeverStopped() override { ++feverStopped; }
    void OnFeverProgress(float) override { ++feverProgress; }
    void OnTrackProgress(float percent) override { lastTrackProgress = percent; }
    void OnLanded(float airTime, float heightDrop) override
    {
        landedAirTime = airTime;
        landedDrop = heightDrop;
        Note("OnLanded");
    }
    void OnFinishSuccess() override { Note("OnFinishSuccess"); }
    void OnFellInRace() override { Note("OnFellInRace"); }
    void OnPortObstacleHit() override { Note("OnPortObstacleHit"); }
    void OnHardBlockHit() override { Note("OnHardBlockHit"); }
    void OnFinishPlatformLanded() override { Note("OnFinishPlatformLanded"); }
    void OnImpact() override { Note("OnImpact"); }
    void OnEliminatedTarget() override { Note("OnEliminatedTarget"); }

    int driftScored = 0;
    int feverStopped = 0;
    int feverProgress = 0;
    float lastFever = 0.0f;
    float lastTrackProgress = -1.0f;
    float landedAirTime = -1.0f;
    float landedDrop = -1.0f;

private:
    void Note(const char* hook) { _journal->push_back(std::string("presenter.") + hook); }
    Journal* _journal;
};

// Progress along +z: z / length.
class LinearProgress final : public Logic::Track::ITrackProgress {
public:
    explicit LinearProgress(float length)
        : _length(length)
    {
    }
    float ProgressionNormalizedAt(const Engine::Vector3& position, bool) const override { return position.z / _length; }

private:
    float _length;
};

// A flat strip of road facing up: x in -width/2..width/2, z in -10..length.
// One quad by default: the physics engine reports bumps where a wheel rolls
// over an inner edge of a triangle mesh, and each bump turns the car's
// heading a little (its motion decides where it drives), so test roads that
// must keep a car straight have as few inner edges as possible.
inline Engine::MeshPtr FlatStrip(float width, float length, int cells = 1)
{
    auto mesh = std::make_shared<Engine::Mesh>("TestRoad");
    std::vector<Engine::Vector3> vertices;
    std::vector<std::uint32_t> indices;
    const float step = (length + 10.0f) / static_cast<float>(cells);
    for (int i = 0; i <= cells; ++i) {
        const float z = -10.0f + step * static_cast<float>(i);
        vertices.emplace_back(-width / 2, 0.0f, z);
        vertices.emplace_back(width / 2, 0.0f, z);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
        const std::uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        // (q - p) x (r - p) points up for p, q, r = a, c, b.
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A world with physics, the track layers, "OpponentCar", and a road.
class CarWorldTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.02f;

    CarWorldTest()
        : physics(Engine::PhysicsWorld::Get(world))
    {
        Logic::Track::TrackLayers::Register(physics.GetLayers());
        opponentLayer = physics.GetLayers().Add(CarController::OpponentCarLayer);
    }

    Engine::Object* MakeRoad(float width = 40.0f, float length = 1500.0f, const char* tag = "road",
        const Engine::Vector3& at = Engine::Vector3::Zero())
    {
        Engine::Object* road = world.CreateObject("Road");
        road->SetTag(tag);
        road->SetLayer(Logic::Track::TrackLayers::Road);
        road->GetTransform().SetPosition(at);
        road->AddComponent<Engine::MeshCollider>(FlatStrip(width, length));
        return road;
    }

    // A static box with a tag (obstacles, blocks, triggers).
    Engine::Object* MakeBox(
        const char* name, const char* tag, const Engine::Vector3& at, const Engine::Vector3& size, bool trigger = false)
    {
        Engine::Object* box = world.CreateObject(name);
        box->SetTag(tag);
        box->GetTransform().SetPosition(at);
        box->AddComponent<Engine::BoxCollider>(size).SetIsTrigger(trigger);
        return box;
    }

    CarController& MakeCar(const char* name = "Car", bool isPlayer = true, Journal* journal = nullptr)
    {
        CarObjectOptions options;
        options.Name = name;
        options.IsPlayer = isPlayer;
        options.PlaceholderWheels = true;
        options.Companions = [journal](Engine::Object& car) { car.AddComponent<FakeDriverProgress>(journal); };
        CarController& car = CarObjectBuilder::Build(world, nullptr, options);
        car.SetModelFactory(nullptr);
        return car;
    }

    static CarSetup SetupAt(const Engine::Vector3& position, const Engine::Vector3& direction = {0, 0, 1})
    {
        CarSetup setup;
        setup.Position = {position, direction};
        setup.FinishPosition = {0.0f, 0.0f, 5000.0f};
        return setup;
    }

    // Frames of exactly one physics step each.
    void Steps(int count) { world.RunFrames(count, Dt); }

    Engine::World world;
    Engine::PhysicsWorld& physics;
    int opponentLayer = -1;
};

// The shipped car content: the catalogue and colours from data/StaticData,
// the bodies from data/Cars, a model builder and a factory over them.
struct CarContent {
    CarContent()
    {
        Engine::LogCapture quiet; // records that another folder is still filling in may warn
        staticData.Load();
        colors.Initialize();
        library = std::make_unique<CarModelLibrary>(database, staticData.AllCarModels());
        builder = std::make_unique<CarModelBuilder>(*library, colors);
        factory = std::make_unique<StandaloneCarModelFactory>(*builder, staticData, colors, random);
    }

    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    Infrastructure::AssetManagement::AssetProvider assets{database};
    Services::StaticData::StaticDataService staticData{assets};
    Engine::Random random{11};
    CarColorProvider colors{&staticData, random};
    std::unique_ptr<CarModelLibrary> library;
    std::unique_ptr<CarModelBuilder> builder;
    std::unique_ptr<StandaloneCarModelFactory> factory;
};

} // namespace CodeBase::Cars::Core::Testing
