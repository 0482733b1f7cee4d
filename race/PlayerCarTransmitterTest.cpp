// Only the player's car fires the track's one-shot triggers, and the
// race-complete bonus grows with the level.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "race/GameProgressService.h"
#include "race/PlayerCarTransmitter.h"
#include "track/PlayerCarEnterObserver.h"

namespace {

// Calls OnTriggerEnter directly, with no physics step, so the outcome depends on the observer's
// own check of the collider.
TEST(PlayerCarTransmitter, FiresACheckpointOnceForThePlayerAndNeverForARival)
{
    Engine::World world;
    Engine::Object* player = world.CreateObject("PlayerCar");
    player->AddComponent<CodeBase::Race::PlayerCarTransmitter>();
    // The collider sits on a child while the transmitter is on the parent, so the observer has to
    // find the player from a part of the car.
    Engine::Object* body = world.CreateObject("Body", player);
    auto& playerCollider = body->AddComponent<Engine::BoxCollider>();
    auto& rivalCollider = world.CreateObject("OpponentCar")->AddComponent<Engine::BoxCollider>();
    Engine::Object* gate = world.CreateObject("Checkpoint");
    auto& observer = gate->AddComponent<CodeBase::Logic::Track::PlayerCarEnterObserver>();
    int entered = 0;
    auto subscription = observer.Entered.Subscribe([&entered] { ++entered; });

    // The rival enters first: had it set off the gate, the gate would already be inactive when the
    // player arrives.
    observer.OnTriggerEnter(rivalCollider);
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(gate->ActiveSelf());
    observer.OnTriggerEnter(playerCollider);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(gate->ActiveSelf()) << "disarmed until re-activated";
    observer.Activate();
    EXPECT_TRUE(gate->ActiveSelf());

    // Without its car the transmitter reads a resting car in the air.
    const auto* transmitter = player->GetComponent<CodeBase::Race::PlayerCarTransmitter>();
    EXPECT_TRUE(transmitter->NotGrounded());
    EXPECT_FLOAT_EQ(transmitter->DriftValue(), 0.0f);
}

struct BonusCase {
    int level;
    int bonus;
};

class RaceCompleteBonus : public ::testing::TestWithParam<BonusCase> { };

TEST_P(RaceCompleteBonus, GrowsByFiveEveryFiveLevelsUpToOneHundredFiftyFive)
{
    EXPECT_EQ(CodeBase::Race::GameProgressService::RaceCompleteBonusFor(GetParam().level), GetParam().bonus);
}

// The expected values follow 75 plus 5 for every five full levels: level 12 holds two steps, so 75
// + 10 = 85. Level 80 holds sixteen, and 75 + 80 = 155 just reaches the cap. A negative level
// stays at the base of 75, and the largest int checks that the sum is capped and does not
// overflow.
INSTANTIATE_TEST_SUITE_P(Levels, RaceCompleteBonus,
    ::testing::Values(BonusCase{1, 75}, BonusCase{4, 75}, BonusCase{5, 80}, BonusCase{9, 80}, BonusCase{12, 85},
        BonusCase{80, 155}, BonusCase{5000, 155}, BonusCase{-3, 75}, BonusCase{2147483647, 155}));

} // namespace
