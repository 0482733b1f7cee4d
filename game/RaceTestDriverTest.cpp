// The test driver's count of online races: a search that fails comes back
// through the game loop like a race that ended, but it is no completed race,
// and the driver searches again.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/Managers.h"
#include "game/RaceTestDriver.h"
#include "game/testing/GameRig.h"
#include "ui/HomeScreenState.h"
#include "ui/UIManager.h"

namespace {

using CodeBase::Infrastructure::RaceTestDriver;
using CodeBase::Testing::GameRig;

TEST(RaceTestDriverOnline, AFailedSearchIsNoCompletedRaceAndTheDriverSearchesAgain)
{
    // Unlocked, but the sign-in fails: every search is refused for no account.
    CodeBase::Infrastructure::PlatformSdkSettings sdk;
    sdk.account.signIn.success = false;
    GameRig rig{sdk};
    rig.preferences.SetString("progress", "{\"LevelId\": 20}");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));

    RaceTestDriver driver(rig.world, {.autopilot = true, .races = 1, .report = {}, .online = true});
    const auto searches = [&] {
        const auto states = rig.States();
        return std::count(states.begin(), states.end(), "OnlineMatchState");
    };
    const auto drive = [&](const std::function<bool()>& done, int frames) {
        return rig.RunUntil(
            [&] {
                driver.Update();
                return done();
            },
            frames);
    };
    ASSERT_TRUE(drive([&] { return searches() == 1; }, 60));
    ASSERT_TRUE(drive([&] { return rig.Logged("[Online] StartMatch failed."); }, 600));
    ASSERT_TRUE(drive([&] { return searches() == 2; }, 600)) << "the driver searches again after the refusal";
    EXPECT_EQ(driver.CompletedRaces(), 0);
    EXPECT_FALSE(driver.Done());
}

} // namespace
