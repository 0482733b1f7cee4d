#pragma once

#include <functional>
#include <memory>

#include "core/AdUnits.h"
#include "core/CoreFwd.h"
#include "platform/IAdProvider.h"
#include "platform/PlatformFwd.h"
#include "sdk/ads/AdsFwd.h"

namespace CodeBase::Platform {

// The provider over the ad-mediation service: one rewarded unit (the
// `RewardedVideoId` of the primary platform's ad units), created and loaded
// by Initialize, reloaded with a bounded back-off (RewardedVideoAd). With an
// empty unit id there is no unit: no video is ever available, and a show
// closes at once.
class MediatedAdProvider final : public IAdProvider {
public:
    MediatedAdProvider(Services::Logging::ILogService& log, const StaticData::AdUnits& adUnits,
        Infrastructure::ICoroutineRunner& runner, Sdk::Ads::AdMediation& mediation);
    ~MediatedAdProvider() override;

    void Initialize(std::function<void()> onComplete) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(
        std::string_view placement, std::function<void()> onReward, std::function<void()> onClose) override;
    void RetryStoppedLoads() override;

    // The rewarded unit; null before Initialize and without a unit id.
    const RewardedVideoAd* RewardedUnit() const { return _rewarded.get(); }

private:
    Services::Logging::ILogService& _log;
    StaticData::AdUnits _adUnits;
    Infrastructure::ICoroutineRunner& _runner;
    Sdk::Ads::AdMediation& _mediation;
    std::unique_ptr<RewardedVideoAd> _rewarded;
    Engine::Subscription _availability;
};

} // namespace CodeBase::Platform
