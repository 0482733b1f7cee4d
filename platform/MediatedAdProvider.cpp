#include "platform/MediatedAdProvider.h"

#include <algorithm>

#include "core/ICoroutineRunner.h"
#include "core/ILogService.h"
#include "sdk/ads/AdMediation.h"

namespace CodeBase::Platform {

namespace {
Engine::Routine RetryAfter(float seconds, std::function<void()> retry)
{
    co_await Engine::WaitForSecondsRealtime(seconds);
    retry();
}
} // namespace

MediatedAdProvider::MediatedAdProvider(Services::Logging::ILogService& log,
    const StaticData::MediationSettings& settings, Infrastructure::ICoroutineRunner& runner,
    Sdk::Ads::AdMediation& mediation)
    : _log(log)
    , _unitId(settings.AdUnits().RewardedVideoId)
    , _runner(runner)
    , _mediation(mediation)
{
}

void MediatedAdProvider::Initialize(std::function<void()> onComplete)
{
    _subscriptions += _mediation.RewardedLoaded.Subscribe([this](const Sdk::Ads::AdInfo& ad) {
        if (ad.adUnitId != _unitId)
            return;
        _retrySeconds = FirstRetrySeconds;
        Announce();
    });
    _subscriptions
        += _mediation.RewardedLoadFailed.Subscribe([this](const std::string& unit, const Sdk::Ads::ErrorInfo& error) {
               if (unit != _unitId)
                   return;
               _log.Write("Ads", "Rewarded load failed: " + error.message);
               ScheduleRetry();
           });
    _subscriptions
        += _mediation.RewardedReceivedReward.Subscribe([this](const Sdk::Ads::Reward&, const Sdk::Ads::AdInfo&) {
               if (auto reward = std::exchange(_onReward, {}))
                   reward();
           });
    _subscriptions += _mediation.RewardedHidden.Subscribe([this](const Sdk::Ads::AdInfo&) {
        _onReward = {};
        if (auto close = std::exchange(_onClose, {}))
            close();
        Load();
    });
    _subscriptions += _mediation.RewardedDisplayFailed.Subscribe(
        [this](const Sdk::Ads::ErrorInfo& error, const Sdk::Ads::AdInfo&) {
            _log.Write("Ads", "Rewarded display failed: " + error.message);
            _onReward = {};
            if (auto close = std::exchange(_onClose, {}))
                close();
            Load();
        });
    Load();
    if (onComplete)
        onComplete();
}

bool MediatedAdProvider::IsRewardedVideoAvailable() const
{
    return !_unitId.empty() && _mediation.IsRewardedAdReady(_unitId);
}

void MediatedAdProvider::ShowRewardedVideo(
    std::string_view placement, std::function<void()> onReward, std::function<void()> onClose)
{
    if (!IsRewardedVideoAvailable()) {
        if (onClose)
            onClose();
        return;
    }
    _onReward = std::move(onReward);
    _onClose = std::move(onClose);
    _mediation.ShowRewardedAd(_unitId, placement);
    Announce();
}

void MediatedAdProvider::Load()
{
    if (_unitId.empty())
        return;
    _mediation.LoadRewardedAd(_unitId);
    Announce();
}

void MediatedAdProvider::ScheduleRetry()
{
    const float delay = _retrySeconds;
    _retrySeconds = std::min(_retrySeconds * 2.0f, MaxRetrySeconds);
    _runner.StartCoroutine(RetryAfter(delay, [this] { Load(); }));
}

void MediatedAdProvider::Announce()
{
    const bool available = IsRewardedVideoAvailable();
    if (available == _lastAvailable)
        return;
    _lastAvailable = available;
    RewardedVideoAvailabilityChanged.Invoke(available);
}

} // namespace CodeBase::Platform
