#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Event.h"

namespace CodeBase::Platform {

// The advertising back end behind the ad policy. Only rewarded videos are
// ever shown: the banner and interstitial operations exist for the
// providers' sake and are never called by the policy.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    // Raised with the new value whenever rewarded-video availability changes.
    Engine::Event<bool> RewardedVideoAvailabilityChanged;

    // Prepares the ad units; onComplete is called once they are created and
    // loading (without waiting for the first load).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void ShowBanner(std::string_view placement) { (void)placement; }
    virtual void SetBannerPlacement(std::string_view placement) { (void)placement; }
    // Calls onClose at once (when given).
    virtual void ShowInterstitial(std::string_view placement, std::function<void()> onClose)
    {
        (void)placement;
        if (onClose)
            onClose();
    }
    // onReward when the player earned the reward, onClose when the video is
    // gone (also after a failure to display, and at once when none is ready).
    virtual void ShowRewardedVideo(
        std::string_view placement, std::function<void()> onReward, std::function<void()> onClose)
        = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialReady() const { return false; }
    virtual void RemoveBanner() { }
    virtual void StartBannerAutoRefresh() { }
    virtual void StopBannerAutoRefresh() { }

    // Called by the ad policy at the end of every race: a unit that gave up
    // reloading after its last back-off tries again.
    virtual void RetryStoppedLoads() { }
};

} // namespace CodeBase::Platform
