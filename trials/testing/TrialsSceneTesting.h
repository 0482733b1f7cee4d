/*
 * Builds a small world in steps: the constructor makes the container and the player's car,
 * MakeTrack adds the path and the rivals, and Context collects pointers to it all for the code
 * under test. Call MakeTrack before Context, or the context carries a null track and no rivals.
 * The fixture owns everything the context points at, so a context must not be used after its test.
 * Actions given to the replay are stored rather than run, which leaves the test to decide when
 * they happen.
 */
#pragma once

// A scene for the goal and run tests: the player's car and racing rivals as
// bare car objects (their events raised by the test), a track container with
// a straight track path along +z, a score processor and a replay that keeps
// the recorded actions.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cars/CarController.h"
#include "cars/DriveDirection.h"
#include "cars/FeverModeController.h"
#include "cars/TricksRotation.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "race/IRaceReplay.h"
#include "race/MusicPresenter.h"
#include "race/RivalBrain.h"
#include "race/ScoreProcessor.h"
#include "track/RaceTrack.h"
#include "track/TrackPath.h"
#include "track/TrackStartPosition.h"
#include "trials/TrialContext.h"
#include "trials/testing/TrialsTesting.h"

namespace CodeBase::Trials::Testing {

// One object serves as both the replay and its state, so State() can hand back itself. IsPlaying
// stays false: code that asks sees a live race.
class RecordingReplay final : public Race::IRaceReplay, public Race::IRaceReplayState {
public:
    void Initialize() override { }
    void OnRaceStart() override { }
    void OnRaceEnd() override { }
    void Replay() override { }
    void Register(Race::IReplayable&) override { }
    void RecordAction(std::function<void()> action) override { actions.push_back(std::move(action)); }
    void RemoveReplayButton() override { }
    void StopReplay() override { }
    void Reset() override { actions.clear(); }
    void SetDependencies(Services::Sound::ISoundService&, MusicPresenter*) override { }
    Race::IRaceReplayState& State() override { return *this; }
    bool IsPlaying() const override { return false; }

    std::vector<std::function<void()>> actions;
};

class TrialSceneTest : public ::testing::Test {
protected:
    TrialSceneTest()
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        container = world.CreateObject("Track");
        playerObject = world.CreateObject("PlayerCar");
        car = &AddCar(*playerObject);
        tricks = &playerObject->AddComponent<Cars::Core::TricksRotation>();
        direction.Initialize(true);
        tricks->SetupDriveDirection(direction);
    }

    // A track of `drivers` (rivals made to match) along +z, 0..1000 m.
    void MakeTrack(int drivers)
    {
        std::vector<Engine::Vector3> points;
        // The bound is inclusive: 0, 10, ... 1000 gives 101 points, so the last one lies at the
        // 1000 m given to the path and the track below.
        for (int z = 0; z <= 1000; z += 10)
            points.push_back({0.0f, 0.0f, static_cast<float>(z)});
        auto path = std::make_shared<TrackPath>(std::vector<Logic::Track::PartPath*>{}, points, 1000.0f);
        track = std::make_unique<Logic::Track::RaceTrack>(container->GetHandle(), path, nullptr,
            Engine::Vector3{0.0f, 0.0f, 1000.0f}, Logic::Track::TrackOptions(drivers, false, 0.8f, false, false, 0.85f));
        // Starts at 1 because the player is one of the drivers: MakeTrack(4) adds three rivals and
        // MakeTrack(1) none. Rivals are appended and not cleared, so call this once per test.
        for (int i = 1; i < drivers; ++i) {
            Engine::Object* rival = world.CreateObject("Rival");
            AddCar(*rival);
            rivals.push_back(&rival->AddComponent<Race::RivalBrain>());
        }
    }

    static Cars::Core::CarController& AddCar(Engine::Object& object)
    {
        object.AddComponent<Engine::Rigidbody>();
        object.AddComponent<Cars::Core::FeverModeController>();
        return object.AddComponent<Cars::Core::CarController>();
    }

    TrialContext Context()
    {
        TrialContext context;
        context.Track = track.get();
        context.Car = car;
        context.Scores = &scores;
        context.Replay = &replay;
        context.Rivals = rivals;
        context.Texts = &texts;
        // Task texts follow stage, so a test that wants another stage must set it before calling
        // Context.
        context.TaskTexts = texts.TasksOf(stage);
        return context;
    }

    Engine::Object* AddUnder(const char* name, float z)
    {
        Engine::Object* object = world.CreateObject(name);
        object->GetTransform().SetParent(&container->GetTransform());
        object->GetTransform().SetPosition({0.0f, 0.0f, z});
        return object;
    }

    using TrackPath = Logic::Track::TrackPath;

    // Declared first, so destroyed last: the objects behind the raw pointers below belong to it
    // and outlast the track.
    Engine::World world;
    Engine::Object* container = nullptr;
    Engine::Object* playerObject = nullptr;
    Cars::Core::CarController* car = nullptr;
    Cars::Core::TricksRotation* tricks = nullptr;
    Cars::Core::DriveDirection direction;
    std::vector<Race::RivalBrain*> rivals;
    std::unique_ptr<Logic::Track::RaceTrack> track;
    Race::ScoreProcessor scores;
    RecordingReplay replay;
    MapLocalization localization;
    // Takes localization in its initialiser, so localization has to stay declared above it.
    TrialTexts texts{localization};
    TrialStage stage = Stage("s1");
};

} // namespace CodeBase::Trials::Testing
