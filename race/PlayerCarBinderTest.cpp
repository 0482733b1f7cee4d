// Binding the player's car of each race: the binder forgets a destroyed car
// and never reaches it again.

#include <gtest/gtest.h>

#include "cars/CarController.h"
#include "cars/CarObjectBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "race/DriverProgress.h"
#include "race/PlayerCarBinder.h"
#include "track/TrackLayers.h"

namespace {

using CodeBase::Cars::Core::CarController;

// Builds a world with one binder that has neither services nor a camera follower. Bind therefore
// skips camera, scoring and sound here, and the test exercises only the stored handle and the
// Bound event.
struct Binding : ::testing::Test {
    Engine::World world;
    PlayerCarBinder* binder = nullptr;

    Binding()
    {
        CodeBase::Logic::Track::TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
        binder = &world.CreateObject("Binder")->AddComponent<PlayerCarBinder>();
    }

    // Builds a car with placeholder wheels, and adds DriverProgress through the companion hook.
    CarController& MakeCar(const char* name)
    {
        CodeBase::Cars::Core::CarObjectOptions options;
        options.Name = name;
        options.PlaceholderWheels = true;
        options.Companions = [](Engine::Object& car) { car.AddComponent<CodeBase::Race::DriverProgress>(); };
        return CodeBase::Cars::Core::CarObjectBuilder::Build(world, nullptr, options);
    }
};

TEST_F(Binding, ADestroyedCarIsForgottenAndTheNextOneBound)
{
    CarController& first = MakeCar("First");
    int bound = 0;
    auto subscription = binder->Bound.Subscribe([&bound](CarController&) { ++bound; });
    binder->Bind(first);
    EXPECT_EQ(binder->BoundCar(), &first);

    world.Destroy(first.GetObject());
    // One frame of 1/60 s runs between the Destroy and the check, so the handle is read after the
    // world has processed the removal.
    world.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(binder->BoundCar(), nullptr);

    CarController& second = MakeCar("Second");
    binder->Bind(second);
    EXPECT_EQ(binder->BoundCar(), &second);
    // One event for each of the two Bind calls; losing the first car raised none.
    EXPECT_EQ(bound, 2);
    // The binder goes while the second car is still bound, which takes its teardown through a live
    // handle.
    world.Destroy(binder->GetObject());
    world.RunFrames(1, 1.0 / 60.0);
}

} // namespace
