#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "garage/CarPurchaseFx.h"
#include "garage/StarFx.h"

namespace {

using CodeBase::Garage::CarPurchaseFx;
using CodeBase::Garage::StarFx;

int LiveStars(Engine::World& world)
{
    return static_cast<int>(world.FindObjectsOfType<StarFx>().size());
}

// A purchase bursts seven stars 0.12 s apart; a second purchase during a
// burst starts it again instead of laying a second burst over it.
TEST(PurchaseStars, SevenStarsBurstAndASecondPurchaseRestartsTheBurst)
{
    Engine::World world;
    auto& fx = world.CreateObject("PurchaseFx")->AddComponent<CarPurchaseFx>();
    fx.Play();
    EXPECT_EQ(fx.SpawnedInBurst(), 1) << "the first star at once";
    world.RunFrames(60); // a second
    EXPECT_EQ(fx.SpawnedInBurst(), CarPurchaseFx::MAXCount);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_GT(LiveStars(world), 0);
    world.RunFrames(60);
    EXPECT_EQ(LiveStars(world), 0) << "each star goes after its 1.2 s";

    fx.Play();
    world.RunFrames(20);
    const int midway = fx.SpawnedInBurst();
    EXPECT_LT(midway, CarPurchaseFx::MAXCount);
    fx.Play();
    EXPECT_EQ(fx.SpawnedInBurst(), 1) << "the burst starts again";
    world.RunFrames(60);
    EXPECT_EQ(fx.SpawnedInBurst(), CarPurchaseFx::MAXCount);
    EXPECT_EQ(fx.Bursts(), 3);
}

} // namespace
