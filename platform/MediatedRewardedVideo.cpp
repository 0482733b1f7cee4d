/*
 * Takes one ad unit through load, show and close by turning the mediation service's notifications
 * into availability events and two stored callbacks. Show stores the callbacks and the
 * notifications take them out again, so each runs at most once per show. Handlers compare the unit
 * id first, because a notification may concern another unit.
 */
#include "platform/MediatedRewardedVideo.h"

#include <stdexcept>
#include <utility>

#include "core/ILogService.h"
#include "sdk/ads/AdMediation.h"

namespace CodeBase::Platform {

MediatedRewardedVideo::MediatedRewardedVideo(std::string unitId, Services::Logging::ILogService& logService,
    Infrastructure::ICoroutineRunner& runner, Sdk::Ads::AdMediation& mediation)
    : RewardedVideoAd(std::move(unitId), logService, runner)
    , _mediation(mediation)
{
    _subscriptions += _mediation.RewardedLoaded.Subscribe([this](const Sdk::Ads::AdInfo& ad) {
        if (ad.adUnitId != UnitId())
            return;
        AvailabilityChanged.Invoke(true);
        ResetRetryAttempts();
    });
    _subscriptions += _mediation.RewardedLoadFailed.Subscribe(
        [this](const std::string& unit, const Sdk::Ads::ErrorInfo& error) {
            if (unit != UnitId())
                return;
            AvailabilityChanged.Invoke(false);
            OnLoadFailed(error.message);
        });
    _subscriptions += _mediation.RewardedReceivedReward.Subscribe(
        [this](const Sdk::Ads::Reward&, const Sdk::Ads::AdInfo& ad) {
            if (ad.adUnitId != UnitId())
                return;
            // The member is emptied before the call, so a repeated notification finds nothing and
            // the callback can store a new one by starting another show.
            if (auto reward = std::exchange(_rewardedCallback, {}))
                reward();
        });
    _subscriptions += _mediation.RewardedHidden.Subscribe([this](const Sdk::Ads::AdInfo& ad) {
        // A normal close keeps the reward callback, because the reward may arrive after it.
        if (ad.adUnitId == UnitId())
            OnHidden();
    });
    _subscriptions += _mediation.RewardedDisplayFailed.Subscribe(
        [this](const Sdk::Ads::ErrorInfo& error, const Sdk::Ads::AdInfo& ad) {
            if (ad.adUnitId != UnitId())
                return;
            _logService.Write(UnitId(), "Rewarded video could not be displayed: " + error.message);
            OnHidden();
            _rewardedCallback = {};
        });
}

void MediatedRewardedVideo::Load()
{
    _mediation.LoadRewardedAd(UnitId());
}

void MediatedRewardedVideo::Show(
    std::string_view placement, std::function<void()> rewardedCallback, std::function<void()> closeCallback)
{
    // Checked before anything is stored, so a refused show leaves the earlier callbacks as they
    // were.
    if (NotReady())
        throw std::logic_error("Rewarded video has not loaded and can't be shown");
    _rewardedCallback = std::move(rewardedCallback);
    _closeCallback = std::move(closeCallback);
    // Announced before the service is asked, so an availability change caused by the show comes
    // after it.
    AvailabilityChanged.Invoke(false);
    _mediation.ShowRewardedAd(UnitId(), placement);
}

bool MediatedRewardedVideo::IsReady() const
{
    return _mediation.IsRewardedAdReady(UnitId());
}

void MediatedRewardedVideo::OnHidden()
{
    // The next ad is settled before the close callback runs.
    if (IsReady())
        AvailabilityChanged.Invoke(true);
    else
        Load();
    if (auto close = std::exchange(_closeCallback, {}))
        close();
}

} // namespace CodeBase::Platform
