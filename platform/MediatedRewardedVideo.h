#pragma once

#include <functional>
#include <string>

#include "core/CoreFwd.h"
#include "platform/RewardedVideoAd.h"
#include "sdk/ads/AdsFwd.h"

namespace CodeBase::Platform {

// The rewarded unit over the ad-mediation service. Built once the service
// has started; it hears the service's rewarded-ad notifications for its own
// unit id from construction on.
//
//   loaded          -> available; the retry count starts over
//   load failed     -> unavailable; a reload after the back-off
//   reward received -> the stored reward callback, once
//   hidden          -> available again when another ad is ready, else a
//                      reload; then the stored close callback, once
//   display failed  -> as hidden, and the reward never comes
class MediatedRewardedVideo final : public RewardedVideoAd {
public:
    MediatedRewardedVideo(std::string unitId, Services::Logging::ILogService& logService,
        Infrastructure::ICoroutineRunner& runner, Sdk::Ads::AdMediation& mediation);

    void Load() override;
    // Throws std::logic_error when no ad is ready (callers ask IsReady first).
    void Show(std::string_view placement, std::function<void()> rewardedCallback,
        std::function<void()> closeCallback) override;
    bool IsReady() const override;

private:
    void OnHidden();

    Sdk::Ads::AdMediation& _mediation;
    std::function<void()> _rewardedCallback;
    std::function<void()> _closeCallback;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Platform
