/*
 * Lets a test play a race's reward and the ads around it by hand. The progress keeps plain public
 * counters that a test sets before and reads after; the ad service answers interstitials at once
 * but holds a rewarded video's callback until CompleteVideo. The two know nothing of each other,
 * so coins move only when the code under test claims them.
 */
#pragma once

// Stand-ins for the win and fail screens' tests: a race progress holding a
// coin reward and the coins paid, and an ad policy whose rewarded video is
// ready or not as the test says and whose reward the test delivers.

#include <functional>
#include <string>
#include <vector>

#include "core/IGameProgressService.h"
#include "platform/IAdService.h"

namespace CodeBase::UI::Testing {

// Coins are earned in reward and paid into coins by a claim. With the defaults, the bonus makes
// the reward 175, and a claim times 3 pays 525 and leaves 0.
class FakeGameProgress final : public Race::IGameProgressService {
public:
    int reward = 100;
    int bonus = 75;
    int coins = 0;
    int claims = 0;
    int bonusesAdded = 0;
    int skips = 0;
    int level = 7;

    int CoinsReward() const override { return reward; }
    bool IsFinished() const override { return true; }
    void SetFinished(bool) override { }
    int RaceLevel() const override { return level; }
    Data::RaceProgress& RaceProgress() override { return _race; }
    void Reset() override { }
    void AddRaceCompleteBonus() override
    {
        // Only the first call pays, but each is counted, so a test can notice a screen that asks
        // twice.
        if (bonusesAdded++ == 0)
            reward += bonus;
    }
    void PickupCoin() override { ++reward; }
    // Goes through the multiplied claim, so both kinds are counted in claims.
    void ClaimReward() override { ClaimRewardMultiply(1); }
    bool CanRevive() const override { return false; }
    void Revive() override { }
    void SkipRace() override
    {
        ++skips;
        ++level;
    }
    void ClaimRewardMultiply(int multiplier) override
    {
        coins += reward * multiplier;
        // A second claim pays nothing, though claims still rises.
        reward = 0;
        ++claims;
    }
    void OnReplayWatched() override { }

private:
    Data::RaceProgress _race;
};

class FakeAdService final : public Platform::IAdService {
public:
    bool videoReady = true;
    bool multiplierOffered = true;
    int rewardDelay = 2;
    int raceEnds = 0;
    std::vector<std::string> videosShown;
    // The reward of the video being shown; empty when none is.
    std::function<void()> pendingReward;

    // The player watches the shown video to its end.
    void CompleteVideo()
    {
        // Emptied before the call, so a reward that shows another video can store its own callback
        // without losing it afterwards.
        std::function<void()> reward = std::move(pendingReward);
        pendingReward = nullptr;
        if (reward)
            reward();
    }
    void SetVideoReady(bool ready)
    {
        // Set before the event, so a listener that asks IsRewardedVideoReady gets the new value.
        // Writing the field directly changes the answer without telling anyone.
        videoReady = ready;
        RVAvailabilityChanged.Invoke(ready);
    }

    int NoThanksRewardDelay() const override { return rewardDelay; }
    int NoThanksProgressionDelay() const override { return 2; }
    bool IsMultiplierOffered() const override { return multiplierOffered; }
    bool IsGiftProgressOffered() const override { return false; }
    float NoRewardProgressionDelay() const override { return 0.0f; }
    void Initialize(Platform::AdConfiguration, std::function<void()> onInitialized) override
    {
        if (onInitialized)
            onInitialized();
    }
    void BindGameProgress(Race::IGameProgressService&) override { }
    void ShowBanner() override { }
    // Closes immediately: the callback runs before this returns, so the caller must be ready for
    // it.
    void ShowInterstitial(std::string_view, std::function<void()> closeCallback) override
    {
        if (closeCallback)
            closeCallback();
    }
    void ShowRaceEndInterstitial(std::function<void()> closeCallback) override
    {
        ++raceEnds;
        if (closeCallback)
            closeCallback();
    }
    void ShowRewardedVideo(std::string_view place, std::function<void()> rewardCallback) override
    {
        // A request without a video is dropped: it is not recorded and its callback never runs.
        if (!videoReady)
            return;
        videosShown.emplace_back(place);
        // There is room for one video only; a second one shown before completion replaces the
        // first one's reward.
        pendingReward = std::move(rewardCallback);
    }
    bool IsRewardedVideoReady() const override { return videoReady; }
    void ResetInterstitialCooldown() override { }
};

} // namespace CodeBase::UI::Testing
