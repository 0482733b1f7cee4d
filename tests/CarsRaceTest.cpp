// A race of two cars on a built track: the player's car and a rival beside
// it, each steered along the track path's centre line by a script, both
// reach the finish and the finish is reported in the cars' order of events.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cars/CarController.h"
#include "cars/CarObjectBuilder.h"
#include "cars/CarTesting.h"
#include "cars/VehicleWheels.h"
#include "cars/testing/CenterLineDriver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "track/TestTrackLocation.h"
#include "track/TrackBuilder.h"
#include "track/TrackLayers.h"
#include "track/TrackPartLibrary.h"

namespace {

using CodeBase::Cars::Core::CarController;
using CodeBase::Cars::Core::CarObjectBuilder;
using CodeBase::Cars::Core::CarObjectOptions;
using CodeBase::Cars::Core::CarSetup;
using CodeBase::Cars::Core::Testing::CarContent;
using CodeBase::Cars::Core::Testing::CenterLineDriver;
using CodeBase::Cars::Core::Testing::FakeDriverProgress;
using CodeBase::Cars::Core::Testing::Journal;
using CodeBase::Cars::Core::Testing::RecordingPresenter;
using CodeBase::Cars::Core::Testing::RecordingRaceWorld;
using CodeBase::Logic::Track::RaceTrack;

// Holds the world, the track parts and one shared journal. Cars, presenters and the race world
// write to that journal, which is what lets the test compare the order of events across them.
class CarsRaceTest : public ::testing::Test {
protected:
    CarsRaceTest()
        : physics(Engine::PhysicsWorld::Get(world))
    {
        // Layers are registered in the constructor, before any track or car exists in the world.
        CodeBase::Logic::Track::TrackLayers::Register(physics.GetLayers());
        physics.GetLayers().Add(CarController::OpponentCarLayer);
        plan.StartPart = "Track/Parts/Start";
        plan.FinishPart = "Track/Parts/Finish";
        plan.RaceParts = {"Track/Parts/SCurve", "Track/Parts/Straight", "Track/Parts/Hill"};
        // Matches the two cars the test puts on the grid.
        plan.DriversNumber = 2;
    }

    // Lays out the planned parts, then derives the path and the start position from the builder's
    // state; the chained steps run in the order written. Parts are loaded through the fixture's
    // library, which outlives the builder.
    RaceTrack BuildTrack()
    {
        CodeBase::Logic::Track::TrackBuilder builder(plan,
            [this](const std::string& path) -> std::shared_ptr<const Engine::Template> { return parts.Load(path); });
        builder.CreateContainer(world, nullptr).DefineOptionsFor(1).AddParts().BuildPath().BuildStartPosition();
        return builder.Result();
    }

    // Builds a car with its two scripted companions: one reports race progress to the journal, the
    // other drives. The caller gets a reference and does not own the car.
    CarController& MakeCar(const char* name, bool isPlayer, const RaceTrack& track, float side)
    {
        CarObjectOptions options;
        options.Name = name;
        options.IsPlayer = isPlayer;
        // Holds the track by reference, so the track must stay alive while the car is being built.
        options.Companions = [this, &track, side](Engine::Object& car) {
            car.AddComponent<FakeDriverProgress>(&journal);
            car.AddComponent<CenterLineDriver>(track.Path(), side);
        };
        CarController& car = CarObjectBuilder::Build(world, nullptr, options);
        // Only lends the factory: content keeps ownership.
        car.SetModelFactory(content.factory.get());
        car.Construct(&raceWorld);
        return car;
    }

    // The id selects the car's place on the start grid and is also the number seen later in the
    // journal, as in world.OnFinish(1) for the rival.
    CarSetup SetupFor(const RaceTrack& track, int id)
    {
        CarSetup setup;
        setup.Id = id;
        setup.Position = track.StartPosition().For(id, 0);
        setup.TrackProgress = track.SharedPath();
        setup.FinishPosition = track.FinishPosition();
        // The same arguments serve both cars, so neither gets a different top speed from its
        // setup.
        setup.MaxCarSpeed = CarSetup::ComputeMaxCarSpeed(nullptr, false, 0.0f, false);
        return setup;
    }

    // Writes the car's own events under the given name, so that the two cars' lines can be told
    // apart. The name is captured by value because the handlers outlive this call.
    void Watch(CarController& car, const std::string& who)
    {
        subs += car.Finished.Subscribe([this, who] { journal.push_back(who + ".Finished"); });
        subs += car.Fell.Subscribe([this, who] { journal.push_back(who + ".Fell"); });
    }

    // Declaration order matters here: physics is taken from world, parts from content.database,
    // and raceWorld receives the journal's address. Destruction runs in reverse, so subs goes
    // first, before the journal its handlers write to.
    Engine::World world;
    Engine::PhysicsWorld& physics;
    CarContent content;
    CodeBase::Logic::Track::TrackPartLibrary parts{content.database};
    CodeBase::Logic::Track::TestTrackLocation plan;
    Journal journal;
    RecordingRaceWorld raceWorld{&journal};
    Engine::SubscriptionBag subs;
};

// Runs one full race in simulated time, from the grid to both finishes, then checks who finished,
// that nobody fell, and the order in which each finish was announced.
TEST_F(CarsRaceTest, TwoCarsDriveTheTrackToTheFinish)
{
    const RaceTrack track = BuildTrack();
    // Stops early if the track came out too short, since a race on it would prove little.
    ASSERT_GT(track.Path().Length(), 300.0f);
    // The finish part carries its own "finish" trigger across the road.
    raceWorld.multiplayer = true;
    // Gives the player a known model, so the check after setup can tell whether the rival received
    // a different one.
    content.factory->PlayerCar = CodeBase::Data::CarData(CodeBase::Data::CarModelId::Corsair69);
    content.factory->ResetModelsInRace();

    CarController& player = MakeCar("Player", true, track, 0.0f);
    CarController& rival = MakeCar("Rival", false, track, 3.5f);
    player.SetPlayerPresenterFactory([this](CarController&) { return std::make_unique<RecordingPresenter>(journal); });
    // Subscribed before setup and start, so no finish or fall can go unrecorded.
    Watch(player, "player");
    Watch(rival, "rival");
    player.SetupPlayer(SetupFor(track, 0));
    rival.SetupAsOpponent(SetupFor(track, 1), nullptr, nullptr,
        [this](bool lose) { journal.push_back(lose ? "rival.OnEndGame(true)" : "rival.OnEndGame(false)"); });
    // Both cars wear real models: their wheel colliders carry them.
    for (CarController* car : {&player, &rival}) {
        ASSERT_NE(car->CurrentCarModel(), nullptr);
        ASSERT_NE(car->CurrentCarModel()->GetComponentInChildren<CodeBase::Cars::Core::VehicleWheels>(true), nullptr);
    }
    // The rival was set up last, so the latest model in the race should be its own and must differ
    // from the player's.
    EXPECT_NE(content.factory->ModelsInRace().back(), CodeBase::Data::CarModelId::Corsair69);

    world.RunFrames(30, 1.0 / 60.0); // settle on the grid
    player.StartEngine();
    player.StartRace();
    rival.StartRace();
    float bestShare = 0.0f;
    // Ends at the second finish or after 60 * 90 = 5400 frames, which is 90 simulated seconds; a
    // stuck car thus leads to a failed check instead of an endless loop.
    for (int frame = 0; frame < 60 * 90 && raceWorld.finished.size() < 2; ++frame) {
        world.RunFrames(1, 1.0 / 60.0);
        // Sampled after every frame and kept as a maximum, so the furthest progress counts even if
        // the value drops later.
        bestShare = std::max(bestShare, player.GetComponent<FakeDriverProgress>()->trackPercent);
    }

    // Everything below assumes two finishes, so the test stops here without them and prints how
    // far each car got.
    ASSERT_EQ(raceWorld.finished.size(), 2u) << "player share " << bestShare << ", player at z " << player.Position().z
                                             << ", rival at z " << rival.Position().z;
    EXPECT_TRUE(raceWorld.lost.empty());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "player.Fell"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "rival.Fell"), 0);
    EXPECT_GT(bestShare, 0.75f); // the finish gate stands in the last part

    // Each car's finish, in its own order: the car's event first, the world last.
    const auto index
        = [this](const std::string& line) { return std::find(journal.begin(), journal.end(), line) - journal.begin(); };
    // The index is that of a line's first occurrence, or the journal's size if it never appeared,
    // so the left-hand event of each comparison must really have happened.
    EXPECT_LT(index("player.Finished"), index("presenter.OnFinishSuccess"));
    EXPECT_LT(index("presenter.OnFinishSuccess"), index("world.OnFinish(0)"));
    EXPECT_LT(index("rival.Finished"), index("rival.OnEndGame(false)"));
    EXPECT_LT(index("rival.OnEndGame(false)"), index("world.OnFinish(1)"));
    // This line carries no car name, so it is counted instead of placed in order: one for each of
    // the two cars.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "driver.OnEndGame"), 2);
    // Finished cars coast on under the finish drag.
    EXPECT_TRUE(player.RaceFlow()->IsFinished());
    EXPECT_TRUE(rival.RaceFlow()->IsFinished());
    EXPECT_FLOAT_EQ(player.Simulation()->GravityPower(), 50.0f);
}

} // namespace
