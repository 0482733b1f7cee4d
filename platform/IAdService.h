#pragma once

#include <functional>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/IService.h"
#include "engine/base/Event.h"
#include "platform/AdConfiguration.h"

namespace CodeBase::Platform {

// The game's one ad policy: rewarded videos by place, their availability,
// the reward gates and delays of the result and gift screens, and the
// race-end step. No banner and no interstitial is ever shown.
class IAdService : public Infrastructure::Services::IService {
public:
    // Rewarded-video availability, as the provider reports it.
    Engine::Event<bool> RVAvailabilityChanged;

    virtual int NoThanksRewardDelay() const = 0;
    virtual int NoThanksProgressionDelay() const = 0;
    virtual bool IsMultiplierOffered() const = 0;
    virtual bool IsGiftProgressOffered() const = 0;
    virtual float NoRewardProgressionDelay() const = 0;

    // Keeps the strategy choice, listens to the provider and starts it;
    // onInitialized when the provider has completed.
    virtual void Initialize(AdConfiguration adConfig, std::function<void()> onInitialized) = 0;
    // The race progress service is built after this one and takes it.
    virtual void BindGameProgress(Race::IGameProgressService& gameProgress) = 0;
    virtual void ShowBanner() = 0;
    // Calls closeCallback at once.
    virtual void ShowInterstitial(std::string_view place, std::function<void()> closeCallback) = 0;
    // Refreshes the strategy, counts the race in the "ads" record (saved),
    // then calls closeCallback at once.
    virtual void ShowRaceEndInterstitial(std::function<void()> closeCallback) = 0;
    // Nothing happens when no video is ready; rewardCallback only when the
    // player earned the reward.
    virtual void ShowRewardedVideo(std::string_view place, std::function<void()> rewardCallback) = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ResetInterstitialCooldown() = 0;
};

} // namespace CodeBase::Platform
