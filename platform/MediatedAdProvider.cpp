/*
 * Offers rewarded videos through a single mediated unit, which the first Initialize creates when a
 * unit id is configured. The unit's availability events are passed on as the provider's own, and
 * the other calls cope with there being no unit.
 */
#include "platform/MediatedAdProvider.h"

#include "core/ILogService.h"
#include "platform/MediatedRewardedVideo.h"
#include "sdk/ads/AdMediation.h"

namespace CodeBase::Platform {

MediatedAdProvider::MediatedAdProvider(Services::Logging::ILogService& log, const StaticData::AdUnits& adUnits,
    Infrastructure::ICoroutineRunner& runner, Sdk::Ads::AdMediation& mediation)
    : _log(log)
    , _adUnits(adUnits)
    , _runner(runner)
    , _mediation(mediation)
{
}

MediatedAdProvider::~MediatedAdProvider() = default;

void MediatedAdProvider::Initialize(std::function<void()> onComplete)
{
    // A repeated Initialize keeps the existing unit and its subscription and only asks for another
    // load.
    if (!_rewarded && !_adUnits.RewardedVideoId.empty()) {
        _rewarded = std::make_unique<MediatedRewardedVideo>(_adUnits.RewardedVideoId, _log, _runner, _mediation);
        _availability = _rewarded->AvailabilityChanged.Subscribe(
            [this](bool available) { RewardedVideoAvailabilityChanged.Invoke(available); });
    }
    if (_rewarded)
        _rewarded->Load();
    else
        _log.Write("Ads", "No rewarded ad unit is configured: rewarded videos are off");
    // Completion does not wait for the load to succeed; readiness is learned from the availability
    // event.
    if (onComplete)
        onComplete();
}

bool MediatedAdProvider::IsRewardedVideoAvailable() const
{
    return _rewarded && _rewarded->IsReady();
}

void MediatedAdProvider::ShowRewardedVideo(
    std::string_view placement, std::function<void()> onReward, std::function<void()> onClose)
{
    // The unit's Show throws when no ad is ready, so that case ends here with the close callback
    // alone.
    if (!IsRewardedVideoAvailable()) {
        if (onClose)
            onClose();
        return;
    }
    _rewarded->Show(placement, std::move(onReward), std::move(onClose));
}

void MediatedAdProvider::RetryStoppedLoads()
{
    if (_rewarded)
        _rewarded->RetryAfterStop();
}

} // namespace CodeBase::Platform
