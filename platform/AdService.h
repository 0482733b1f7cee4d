/*
 * Stands between the game and the ad provider. It owns the provider, shares the strategy choice
 * and only refers to the two progress services, which must outlive it. Both Initialize and
 * BindGameProgress have to run before the level-based offers are asked for.
 */
#pragma once

#include <memory>
#include <string>

#include "core/AdStrategy.h"
#include "core/CoreFwd.h"
#include "platform/IAdService.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

class AdService final : public IAdService {
public:
    AdService(Services::PersistentProgress::IPersistentProgressService& progressService,
        std::unique_ptr<IAdProvider> adProvider);
    // Defined in the source file, where IAdProvider is a complete type that the unique_ptr can
    // delete.
    ~AdService() override;

    int NoThanksRewardDelay() const override;
    int NoThanksProgressionDelay() const override;
    bool IsMultiplierOffered() const override;
    bool IsGiftProgressOffered() const override;
    float NoRewardProgressionDelay() const override;

    void Initialize(AdConfiguration adConfig, std::function<void()> onInitialized) override;
    void BindGameProgress(Race::IGameProgressService& gameProgress) override { _gameProgress = &gameProgress; }
    void ShowBanner() override { }
    void ShowInterstitial(std::string_view place, std::function<void()> closeCallback) override;
    void ShowRaceEndInterstitial(std::function<void()> closeCallback) override;
    void ShowRewardedVideo(std::string_view place, std::function<void()> rewardCallback) override;
    bool IsRewardedVideoReady() const override;
    void ResetInterstitialCooldown() override { }

    // Group + "_" + place.
    std::string PlacementOf(std::string_view place) const;

private:
    const StaticData::AdStrategy& Current() const;
    int RaceLevel() const;

    Services::PersistentProgress::IPersistentProgressService& _progressService;
    std::unique_ptr<IAdProvider> _adProvider;
    std::shared_ptr<AdStrategyChoice> _strategyChoice;
    // Null until BindGameProgress; RaceLevel throws while it is.
    Race::IGameProgressService* _gameProgress = nullptr;
    // Set when a video is rewarded or closed, cleared at the race end.
    bool _adWatchedInRace = false;
    // Declared last, so it is released before the provider it listens to.
    Engine::Subscription _availability;
};

} // namespace CodeBase::Platform
