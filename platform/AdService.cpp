/*
 * Decides which reward offers the game makes and counts the races since the last video. Initialize
 * brings the strategy and BindGameProgress the race level; the offer getters throw while a value
 * they need is missing. A rewarded video marks the current race, and the race-end step uses up
 * that mark, saves the count and calls the game back. The interstitial calls show no ad.
 */
#include "platform/AdService.h"

#include <stdexcept>

#include "core/IPersistentProgressService.h"
#include "engine/base/Format.h"
#include "platform/AdStrategyChoice.h"
#include "platform/IAdProvider.h"
#include "core/IGameProgressService.h"

namespace CodeBase::Platform {

AdService::AdService(
    Services::PersistentProgress::IPersistentProgressService& progressService, std::unique_ptr<IAdProvider> adProvider)
    : _progressService(progressService)
    , _adProvider(std::move(adProvider))
{
}

AdService::~AdService() = default;

const StaticData::AdStrategy& AdService::Current() const
{
    if (!_strategyChoice)
        throw std::logic_error("AdService: the ad strategy is read before Initialize");
    return _strategyChoice->Current();
}

int AdService::RaceLevel() const
{
    if (!_gameProgress)
        throw std::logic_error("AdService: the race level is read before BindGameProgress");
    return _gameProgress->RaceLevel();
}

int AdService::NoThanksRewardDelay() const
{
    return Current().NoThanksRewardDelay;
}
int AdService::NoThanksProgressionDelay() const
{
    return Current().NoThanksProgressionDelay;
}
bool AdService::IsMultiplierOffered() const
{
    // The threshold level itself counts: with 5, level 4 gets no offer and level 5 does.
    return RaceLevel() >= Current().MultiplierFromLevel;
}
bool AdService::IsGiftProgressOffered() const
{
    return RaceLevel() >= Current().GiftProgressFromLevel;
}
float AdService::NoRewardProgressionDelay() const
{
    return Current().NoRewardProgressionDelay;
}

void AdService::Initialize(AdConfiguration adConfig, std::function<void()> onInitialized)
{
    _strategyChoice = std::move(adConfig.StrategyChoice);
    // Subscribing before the provider starts lets through a change it announces while starting.
    _availability = _adProvider->RewardedVideoAvailabilityChanged.Subscribe(
        [this](bool available) { RVAvailabilityChanged.Invoke(available); });
    _adProvider->Initialize(std::move(onInitialized));
}

void AdService::ShowInterstitial(std::string_view, std::function<void()> closeCallback)
{
    if (closeCallback)
        closeCallback();
}

void AdService::ShowRaceEndInterstitial(std::function<void()> closeCallback)
{
    if (_strategyChoice)
        _strategyChoice->Refresh();
    const bool watched = _adWatchedInRace;
    _adWatchedInRace = false;
    Data::AdProgress& ads = _progressService.AdProgress();
    // The race is counted before the ad is registered, so a race with a video ends at 0; the other
    // order would leave 1.
    ads.CountRace();
    if (watched)
        ads.RegisterAd();
    _progressService.SaveAdProgress();
    // A rewarded unit that gave up after its last back-off gets a fresh
    // start for the next race (a network loss at launch must not remove
    // every reward button for the session).
    _adProvider->RetryStoppedLoads();
    if (closeCallback)
        closeCallback();
}

void AdService::ShowRewardedVideo(std::string_view place, std::function<void()> rewardCallback)
{
    // The request is dropped, not queued, and the reward callback does not run.
    if (!IsRewardedVideoReady())
        return;
    _adProvider->ShowRewardedVideo(
        PlacementOf(place),
        [this, rewardCallback = std::move(rewardCallback)] {
            _adWatchedInRace = true;
            // Closing the video early also marks the race as watched, but only this path pays the
            // reward.
            if (rewardCallback)
                rewardCallback();
        },
        [this] { _adWatchedInRace = true; });
}

bool AdService::IsRewardedVideoReady() const
{
    return _adProvider->IsRewardedVideoAvailable();
}

std::string AdService::PlacementOf(std::string_view place) const
{
    // Unlike the offer getters, this works before Initialize, under the legacy group.
    const std::string group
        = _strategyChoice ? _strategyChoice->Group() : std::string(StaticData::AdStrategyCatalog::LegacyGroup);
    return Engine::Format("{0}_{1}", group, place);
}

} // namespace CodeBase::Platform
