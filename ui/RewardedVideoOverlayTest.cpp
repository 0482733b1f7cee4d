// The local ad network's rewarded-video player: shown while an ad shows,
// counting down to the reward, closable without it; and as a player sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdMediation.h"
#include "ui/RewardedVideoOverlay.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

constexpr const char* Unit = "rv";

// Drives the overlay against a real mediation object with a five-second ad. The mediation belongs
// to the fixture and so outlives the rig each test makes locally; `overlay` points into that rig's
// world and must not be used after the test body.
class RewardedVideoPlayer : public ::testing::Test {
protected:
    // The log level is set through static calls and shared by the whole test process, hence the
    // matching call in TearDown.
    void SetUp() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning); }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    void Build(Testing::ScreenRig& rig)
    {
        mediation.Settings().initImmediate = true;
        mediation.Settings().loadLatencySeconds = 0.0;
        mediation.Settings().showSeconds = 5.0;
        mediation.Initialize("key");
        mediation.LoadRewardedAd(Unit);
        // Pumps the network once with no time passing, so that the load, which has no latency, can
        // finish before a test asks for the ad.
        mediation.Update(0.0);
        rewards = mediation.RewardedReceivedReward.Subscribe([this](const auto&, const auto&) { ++rewarded; });
        overlay = rig.templates.Instantiate(rig.world, "UI/Vendor/RewardedVideoOverlay")
                      ->GetComponent<RewardedVideoOverlay>();
        overlay->Construct(mediation, rig.localization);
    }
    // Frames of the world with the ad network pumped, as the game's platform does.
    void Frames(Testing::ScreenRig& rig, int count)
    {
        for (int i = 0; i < count; ++i) {
            // The world goes first, so the overlay sees the mediation as the previous pump left
            // it. A change made by the last pump needs one more frame to reach the screen, which
            // is why the tests run a few spare frames.
            rig.Frame();
            mediation.Update(Engine::Time::HeadlessFrameSeconds);
        }
    }

    Sdk::Ads::AdMediation mediation;
    // Declared after `mediation` and therefore destroyed before it, so the subscription never
    // outlasts its event.
    Engine::Subscription rewards;
    RewardedVideoOverlay* overlay = nullptr;
    int rewarded = 0;
};

TEST_F(RewardedVideoPlayer, ShowsWhileTheAdPlaysAndCountsDownToTheReward)
{
    Testing::ScreenRig rig;
    Build(rig);
    Frames(rig, 2);
    EXPECT_FALSE(overlay->_screen.Get()->ActiveSelf());

    mediation.ShowRewardedAd(Unit, "legacy_Skip_Level");
    Frames(rig, 2);
    EXPECT_TRUE(overlay->_screen.Get()->ActiveSelf());
    EXPECT_EQ(overlay->_placementLabel.Get()->GetText(), "legacy_Skip_Level");
    EXPECT_EQ(overlay->_countdownLabel.Get()->GetText(), "Reward in 5 s");
    // With the two frames before, this is 122 frames, just over 2 seconds at 60 a second. Slightly
    // less than 3 of the 5 seconds remain, which rounds up to 3, and the bar is near 2/5.
    Frames(rig, 120);
    EXPECT_EQ(overlay->_countdownLabel.Get()->GetText(), "Reward in 3 s");
    EXPECT_NEAR(overlay->_progressFill.Get()->FillAmount(), 2.0f / 5.0f, 0.02f);

    // Brings the total to 322 frames, about 5.4 seconds, past the end of the ad.
    Frames(rig, 200);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(overlay->_screen.Get()->ActiveSelf());
}

TEST_F(RewardedVideoPlayer, TheCloseButtonEndsTheAdWithoutTheReward)
{
    Testing::ScreenRig rig;
    Build(rig);
    mediation.ShowRewardedAd(Unit, "legacy_Shop_Money");
    Frames(rig, 30);
    overlay->_closeButton.Get()->GetComponent<Engine::Button>()->Press();
    Frames(rig, 3);
    EXPECT_FALSE(mediation.IsShowing());
    EXPECT_FALSE(overlay->_screen.Get()->ActiveSelf());
    // Runs on for longer than the whole ad would have lasted, so a reward that was merely delayed
    // would be caught too.
    Frames(rig, 400);
    EXPECT_EQ(rewarded, 0);
}

// Two seconds into the doubled-coins video of the win screen.
class RewardedVideoOnScreen : public RewardedVideoPlayer, public ::testing::WithParamInterface<const char*> { };

TEST_P(RewardedVideoOnScreen, MatchesItsGoldenImage)
{
    auto backend = Engine::Testing::OpenGl(540, 960);
    if (!backend)
        GTEST_SKIP() << Engine::Testing::NoOpenGl();
    // The plain pointer is taken before the rig receives the backend, because the pixels are read
    // from it at the end.
    Engine::GlRenderer* gl = backend.get();
    Testing::ScreenRig rig(540, 960, std::move(backend));
    Engine::Object* sky = rig.world.CreateObject("Main Camera");
    sky->SetTag("MainCamera");
    sky->AddComponent<Engine::Camera>().SetBackgroundColor(Engine::Color{0.42f, 0.68f, 0.94f, 1.0f});
    // The language is chosen before Build, so the overlay binds and fits its labels in it.
    rig.localization.Use(GetParam());
    Build(rig);
    mediation.ShowRewardedAd(Unit, "legacy_End_Level_Winnings");
    Frames(rig, 120);
    const auto golden = std::filesystem::path(SKYPORT_SOURCE_DIR) / "ui/testdata"
        / (std::string("rewarded_video_") + GetParam() + ".png");
    Engine::Testing::ExpectMatchesGoldenImage(gl->ReadPixels(), 540, 960, golden, {8, 0.004});
}

// Each value serves as both the language and the end of the image name, so "ja" compares with
// rewarded_video_ja.png; a further language needs its own image.
INSTANTIATE_TEST_SUITE_P(InEnglishAndJapanese, RewardedVideoOnScreen, ::testing::Values("en", "ja"));

} // namespace
