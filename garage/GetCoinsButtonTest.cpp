/*
 * Drives the coin button through a real Button press and fake ads, with progress kept in memory.
 * The recording fx and the buy button callback write into one shared list, so the order of the two
 * can be checked as well as their number. The fixture starts each test with 40 coins and no video
 * made ready by the test itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/InMemoryProgressService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/GetCoinsButton.h"
#include "ui/IFxService.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/testing/TableLocalization.h"

namespace {

using CodeBase::Garage::GetCoinsButton;

// Writes down, in one list, what the button asks of the fx and of the car
// list, so a test can read the order.
class RecordingFx final : public CodeBase::UI::IFxService {
public:
    explicit RecordingFx(std::vector<std::string>& calls)
        : _calls(calls)
    {
    }
    void Initialize(Engine::Object&, CodeBase::UI::CoinsCounter&, CodeBase::Services::Haptics::HapticWrapper*) override
    {
    }
    void PlayCollectCoins(Engine::Vector2, int) override { }
    void PlayRewardedCoins(int amount, std::function<void()> onComplete) override
    {
        _calls.push_back("burst " + std::to_string(amount));
        // Completes at once, so no test has to wait for an animation.
        if (onComplete)
            onComplete();
    }

private:
    std::vector<std::string>& _calls;
};

// The car list's 300 coins for a video.
class GetCoinsForAVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Object* object = world.CreateObject("GetCoins");
        button = &object->AddComponent<Engine::Button>();
        coins = &object->AddComponent<GetCoinsButton>();
        Engine::Object* label = world.CreateObject("Label", object);
        coins->_rewardLabel = Engine::MakeHandle(&label->AddComponent<Engine::Text>());
        // This lambda stands in for the car list and writes to the same list as the fx.
        coins->Construct(progress, ads, [this] { calls.push_back("buy button"); }, localization);
        coins->BindFx(&fx);
        progress.progress.Money.Coins = 40;
    }

    Engine::World world;
    Engine::AssetDatabase data{SKYPORT_DATA_DIR};
    CodeBase::UI::Testing::TableLocalization localization{data};
    CodeBase::Testing::InMemoryProgressService progress;
    CodeBase::UI::Testing::FakeAdService ads;
    // Declared before fx, which keeps a reference to it; members are built in declaration order.
    std::vector<std::string> calls;
    RecordingFx fx{calls};
    Engine::Button* button = nullptr;
    GetCoinsButton* coins = nullptr;
};

TEST_F(GetCoinsForAVideo, AWatchedVideoPaysOnceSavesBurstsThenRefreshesTheBuyButton)
{
    ads.SetVideoReady(true);
    ASSERT_TRUE(coins->IsInteractable());
    button->Press();
    button->Press(); // a second tap while the video runs
    ASSERT_EQ(ads.videosShown, std::vector<std::string>{"Shop_Money"});
    EXPECT_FALSE(coins->IsInteractable());
    // Copied before the video completes, so the same reward can be called a second time whatever
    // the fake does with its own.
    std::function<void()> reward = ads.pendingReward;
    ads.CompleteVideo();
    reward(); // the same video reported twice

    // 40 coins at the start plus one reward of 300; a second payment would give 640.
    EXPECT_EQ(progress.progress.Money.Coins, 340);
    EXPECT_EQ(progress.saves, 1);
    // The burst must come before the buy button's refresh, and each exactly once.
    EXPECT_EQ(calls, (std::vector<std::string>{"burst 300", "buy button"}));
    EXPECT_TRUE(coins->IsInteractable()); // the next video is ready
}

TEST_F(GetCoinsForAVideo, FollowsTheVideosAvailabilityAndShowsTheRewardInTheLabel)
{
    ads.SetVideoReady(false);
    EXPECT_FALSE(coins->IsInteractable());
    ads.SetVideoReady(true);
    EXPECT_TRUE(coins->IsInteractable());
    EXPECT_NE(coins->_rewardLabel.Get()->GetText().find("300"), std::string::npos);
}

} // namespace
