// A rewarded video in the running game: the ad policy's placement reaches the
// local ad network, its player covers the screen while the ad plays, and the
// reward arrives when it ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/testing/TempDataFolder.h"
#include "engine/scene/Object.h"
#include "game/testing/GameRig.h"
#include "platform/IAdService.h"
#include "ui/RewardedVideoOverlay.h"

namespace {

using CodeBase::Testing::GameRig;

TEST(RewardedVideoInGame, ThePlayerCoversTheScreenWhileTheAdPlaysAndTheRewardFollows)
{
    CodeBase::Infrastructure::PlatformSdkSettings sdk;
    sdk.ads.showSeconds = 2.0;
    GameRig rig(std::move(sdk));
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    auto& ads = rig.Service<CodeBase::Platform::IAdService>();
    ASSERT_TRUE(rig.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 600));
    auto* player = rig.world.FindObjectOfType<CodeBase::UI::RewardedVideoOverlay>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->_screen.Get()->ActiveSelf());

    int rewards = 0;
    ads.ShowRewardedVideo("Skip_Level", [&] { ++rewards; });
    rig.RunUntil([] { return false; }, 30);
    EXPECT_TRUE(player->_screen.Get()->ActiveSelf());
    EXPECT_EQ(player->_placementLabel.Get()->GetText(), "legacy_Skip_Level");
    EXPECT_EQ(rewards, 0);

    ASSERT_TRUE(rig.RunUntil([&] { return rewards == 1; }, 300));
    rig.RunUntil([] { return false; }, 2);
    EXPECT_FALSE(player->_screen.Get()->ActiveSelf());
}

// Content without the vendors' screens (an older or damaged install): each
// missing screen is logged and start-up still reaches the game loop.
TEST(RewardedVideoInGame, MissingVendorScreensAreLoggedAndStartUpGoesOn)
{
    CodeBase::Testing::TempDataFolder data;
    std::filesystem::copy(SKYPORT_DATA_DIR, data.Root(), std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(data.Root() / "UI" / "Vendor");
    GameRig rig({}, data.Root());
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    EXPECT_TRUE(rig.Logged("The vendor screen UI/Vendor/RewardedVideoOverlay cannot be built"));
    EXPECT_EQ(rig.world.FindObjectOfType<CodeBase::UI::RewardedVideoOverlay>(true), nullptr);
}

} // namespace
