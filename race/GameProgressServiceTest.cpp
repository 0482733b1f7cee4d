// The race's coin reward and its claims, the complete bonus and the skip.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/IGameStateMachine.h"
#include "core/testing/InMemoryProgressService.h"
#include "platform/AdConfiguration.h"
#include "platform/IAdService.h"
#include "race/GameProgressService.h"

namespace {

// Throws on a state change, so a test that causes one by accident fails instead of passing
// silently.
struct NoStates final : CodeBase::Infrastructure::States::IGameStateMachine {
    void* ChangeState(std::type_index) override { throw std::logic_error("no states here"); }
};

// Ads that never hold a test up: interstitials close inside the call, so what waits for them goes
// on at once. A rewarded video is never ready, and its callback is dropped.
struct NoAds final : CodeBase::Platform::IAdService {
    int NoThanksRewardDelay() const override { return 0; }
    int NoThanksProgressionDelay() const override { return 0; }
    bool IsMultiplierOffered() const override { return true; }
    bool IsGiftProgressOffered() const override { return true; }
    float NoRewardProgressionDelay() const override { return 0.0f; }
    void Initialize(CodeBase::Platform::AdConfiguration, std::function<void()>) override { }
    void BindGameProgress(CodeBase::Race::IGameProgressService&) override { }
    void ShowBanner() override { }
    void ShowInterstitial(std::string_view, std::function<void()> close) override { close(); }
    void ShowRaceEndInterstitial(std::function<void()> close) override { close(); }
    void ShowRewardedVideo(std::string_view, std::function<void()>) override { }
    bool IsRewardedVideoReady() const override { return false; }
    void ResetInterstitialCooldown() override { }
};

// The members are built in the order they are declared, and the race keeps references to the
// states, the service and the ads, so these stand before it.
struct RaceProgressFixture : ::testing::Test {
    NoStates states;
    NoAds ads;
    CodeBase::Testing::InMemoryProgressService service;
    CodeBase::Data::PlayerProgress& progress = service.progress;
    int gameLoops = 0;
    CodeBase::Race::GameProgressService race{states, service, ads, [this] { ++gameLoops; }};

    RaceProgressFixture() { progress.Location = CodeBase::Data::LocationProgress::Create(1); }

    // A race at `level` with `coins` picked up, won.
    void WinRaceAt(int level, int coins)
    {
        // The level is set before the reset, because Reset copies it as the level of the race.
        progress.LevelId = level;
        race.Reset();
        for (int i = 0; i < coins; ++i)
            race.PickupCoin();
        race.SetFinished(true);
        race.AddRaceCompleteBonus();
    }
};

TEST_F(RaceProgressFixture, AWonRacePaysTenPlusItsCoinsPlusTheBonusOnce)
{
    WinRaceAt(3, 12);
    race.AddRaceCompleteBonus(); // the result screen opened again
    // Level 3 is below the first step of 5, so the bonus is the bare 75 and the sum 97. A second
    // bonus would make it 172.
    EXPECT_EQ(race.CoinsReward(), 10 + 12 + 75);
    race.ClaimReward();
    EXPECT_EQ(progress.Money.Coins, 97);
    EXPECT_EQ(race.CoinsReward(), 0);

    // The reset inside lets the bonus be added again, so this race is worth 97 too, and twice that
    // is 194.
    WinRaceAt(3, 12);
    race.ClaimRewardMultiply(2); // the doubling video
    EXPECT_EQ(progress.Money.Coins, 97 + 194);
}

TEST_F(RaceProgressFixture, TheCompleteBonusGrowsFiveCoinsEveryFiveLevelsUpTo155)
{
    // Pairs on both sides of a step: 4 and 5, then 79 (15 steps, 75 more) and 80 (16 steps, 80
    // more, the cap). The largest int stays at the cap, and -20 gives -4 steps, raised to 0.
    const std::pair<int, int> cases[] = {{1, 75}, {4, 75}, {5, 80}, {9, 80}, {12, 85}, {79, 150}, {80, 155},
        {1000, 155}, {std::numeric_limits<int>::max(), 155}, {-20, 75}};
    for (const auto& [level, bonus] : cases)
        EXPECT_EQ(CodeBase::Race::GameProgressService::RaceCompleteBonusFor(level), bonus) << "level " << level;
}

TEST_F(RaceProgressFixture, AWatchedReplayAddsNoBonusAndTheRewardStaysTheSame)
{
    WinRaceAt(12, 3);
    // 10 to start, 3 coins and 85 for level 12 make 98.
    const int reward = race.CoinsReward();
    race.OnReplayWatched();
    race.AddRaceCompleteBonus(); // back from the replay, the result screen asks again
    EXPECT_EQ(race.CoinsReward(), reward);

    progress.LevelId = 12;
    // The first half had its bonus already, which alone would refuse another. After this reset
    // only the watched replay can hold the bonus back, and the reward stays at the starting 10.
    race.Reset();
    race.OnReplayWatched();
    race.AddRaceCompleteBonus();
    EXPECT_EQ(race.CoinsReward(), 10);
}

TEST_F(RaceProgressFixture, ResetDropsAnUnclaimedRewardAndStartsTheNextRace)
{
    // Leaves 10 + 5 + 80 = 95 coins unclaimed, which the reset has to drop.
    WinRaceAt(7, 5);
    progress.LevelId = 8;
    // Moves the checkpoint off zero, so the check for 0 below can tell that the reset cleared it.
    race.RaceProgress().EnterCheckpoint(3);
    race.Reset();
    EXPECT_EQ(race.CoinsReward(), 10);
    EXPECT_EQ(race.RaceLevel(), 8);
    EXPECT_FALSE(race.IsFinished());
    EXPECT_EQ(race.RaceProgress().CheckpointId(), 0);
    race.AddRaceCompleteBonus(); // a new race pays its own bonus
    EXPECT_EQ(race.CoinsReward(), 10 + 80);
}

TEST_F(RaceProgressFixture, ClaimsStopAtTheIntLimitAndAnEmptyClaimAddsNothing)
{
    // Only 5 coins fit below the limit while the race pays 85, so even a single claim would pass
    // it. The huge multiplier takes the product past it as well.
    progress.Money.Coins = std::numeric_limits<int>::max() - 5;
    WinRaceAt(1, 0);
    race.ClaimRewardMultiply(std::numeric_limits<int>::max());
    EXPECT_EQ(progress.Money.Coins, std::numeric_limits<int>::max());

    int changes = 0;
    // Subscribed after the paying claim, so only the two empty claims could raise the count.
    auto heard = progress.Money.BalanceChanged.Subscribe([&] { ++changes; });
    race.ClaimReward(); // already claimed
    race.ClaimRewardMultiply(0);
    EXPECT_EQ(changes, 0);
    EXPECT_THROW(race.ClaimRewardMultiply(-1), std::invalid_argument);
}

TEST_F(RaceProgressFixture, ASkipMovesOneLevelOnAndBuildsTheNextRace)
{
    // The player's level starts at 4 and the location's at 1, so 5 and 2 show that each moved on
    // by one and neither was copied from the other.
    progress.LevelId = 4;
    race.Reset();
    race.SkipRace();
    EXPECT_EQ(progress.LevelId, 5);
    EXPECT_EQ(progress.Location.Level(), 2);
    EXPECT_EQ(gameLoops, 1);
}

TEST_F(RaceProgressFixture, NoRaceOffersARevive)
{
    race.Reset();
    EXPECT_FALSE(race.CanRevive());
}

} // namespace
