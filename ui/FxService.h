/*
 * Declares the service that flies coins to the coins counter. It is built from long-lived services
 * first and gets its scene objects later through Initialize, so callers may hold it before the UI
 * exists.
 */
#pragma once

#include <memory>
#include <string>

#include "core/CoreFwd.h"
#include "engine/scene/Handle.h"
#include "ui/IFxService.h"
#include "engine/scene/Object.h"
#include "ui/CoinsCounter.h"

namespace CodeBase::UI {

class FxService final : public IFxService {
public:
    // Coins flown for a reward whatever its amount: 350 coins still fly as 20.
    static constexpr int RewardedCoinsCount = 20;

    // Both outlive the service.
    FxService(const Services::StaticData::IStaticDataService& staticData,
        Infrastructure::AssetManagement::IAssetProvider& assets);
    ~FxService() override;

    void Initialize(Engine::Object& container, CoinsCounter& coinsCounter,
        Services::Haptics::HapticWrapper* haptic = nullptr) override;
    void PlayCollectCoins(Engine::Vector2 startPosition, int count) override;
    void PlayRewardedCoins(int amount, std::function<void()> onComplete) override;

    // Resource path of the coin template the burst flies.
    const std::string& CoinTemplate() const { return _coinTemplate; }
    // True guarantees that the effect pointer can be used, but says nothing about the counter or
    // container handles; those need their own null check.
    bool IsInitialized() const { return _initialized && _currencyFx; }
    const CurrencyFx* Effect() const { return _currencyFx.get(); }

private:
    Infrastructure::AssetManagement::IAssetProvider& _assets;
    std::string _coinTemplate;
    std::shared_ptr<CurrencyFx> _currencyFx;
    Engine::Handle<CoinsCounter> _coinsCounter;
    Engine::Handle<Engine::Object> _container;
    bool _initialized = false;
};

} // namespace CodeBase::UI
