/*
 * Checks against a fake ad service that a video pays at most once and that one closed early does
 * not lock the button. SetUp shows a button whose reward only counts grants, and the tests press
 * it and finish videos by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "garage/RewardedVideoButton.h"
#include "ui/testing/FakeRewardServices.h"

namespace {

using CodeBase::Garage::RewardedVideoButton;

// The gift screen's and the garage's video buttons pay once per video.
class OneRewardPerVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Object* object = world.CreateObject("Video");
        button = &object->AddComponent<Engine::Button>();
        video = &object->AddComponent<RewardedVideoButton>();
        video->ConstructVideo(ads, "Unlock_Skin", [this] { ++grants; });
        video->Show();
    }

    Engine::World world;
    CodeBase::UI::Testing::FakeAdService ads;
    Engine::Button* button = nullptr;
    RewardedVideoButton* video = nullptr;
    int grants = 0;
};

TEST_F(OneRewardPerVideo, ADoubleTapShowsOneVideoAndARepeatedRewardGrantsOnce)
{
    ASSERT_TRUE(video->IsInteractable());
    button->Press();
    button->Press();
    EXPECT_EQ(ads.videosShown.size(), 1u);
    // Kept as a copy so the same video's reward can be run again after CompleteVideo.
    std::function<void()> reward = ads.pendingReward;
    ads.CompleteVideo();
    reward();
    EXPECT_EQ(grants, 1);
}

TEST_F(OneRewardPerVideo, AVideoClosedWithoutItsRewardFreesTheButtonAtTheNextAvailability)
{
    button->Press();
    EXPECT_FALSE(video->IsInteractable());
    ads.pendingReward = nullptr; // closed early
    // The availability news clears the wait for the first video; without it the next press would
    // be ignored.
    ads.SetVideoReady(true);
    EXPECT_TRUE(video->IsInteractable());
    button->Press();
    ads.CompleteVideo();
    // Two videos were shown, but only the second reported its reward.
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(ads.videosShown.size(), 2u);
}

} // namespace
