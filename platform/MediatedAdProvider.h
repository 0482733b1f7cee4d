#pragma once

#include <functional>
#include <string>

#include "core/CoreFwd.h"
#include "core/MediationSettings.h"
#include "platform/IAdProvider.h"
#include "sdk/ads/AdsFwd.h"

namespace CodeBase::Platform {

// The provider over the ad-mediation service: one rewarded unit (the primary
// platform's), loaded after start-up and again after each show. A failed
// load is retried after a delay that doubles up to a bound.
class MediatedAdProvider final : public IAdProvider {
public:
    static constexpr float FirstRetrySeconds = 2.0f;
    static constexpr float MaxRetrySeconds = 64.0f;

    MediatedAdProvider(Services::Logging::ILogService& log, const StaticData::MediationSettings& settings,
        Infrastructure::ICoroutineRunner& runner, Sdk::Ads::AdMediation& mediation);

    void Initialize(std::function<void()> onComplete) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(
        std::string_view placement, std::function<void()> onReward, std::function<void()> onClose) override;

private:
    void Load();
    void ScheduleRetry();
    void Announce();

    Services::Logging::ILogService& _log;
    std::string _unitId;
    Infrastructure::ICoroutineRunner& _runner;
    Sdk::Ads::AdMediation& _mediation;
    float _retrySeconds = FirstRetrySeconds;
    bool _lastAvailable = false;
    std::function<void()> _onReward;
    std::function<void()> _onClose;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Platform
