/*
 * Plays coin bursts through one CurrencyFx that Initialize builds. Without it a plain burst is
 * dropped, while a rewarded one still runs its callback, so a flow waiting for it goes on.
 */
#include "ui/FxService.h"

#include "core/IStaticDataService.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "ui/CoinsCounter.h"
#include "ui/CurrencyFx.h"

namespace CodeBase::UI {

FxService::FxService(
    const Services::StaticData::IStaticDataService& staticData, Infrastructure::AssetManagement::IAssetProvider& assets)
    : _assets(assets)
    , _coinTemplate(staticData.CoinTemplate())
{
}

FxService::~FxService() = default;

void FxService::Initialize(
    Engine::Object& container, CoinsCounter& coinsCounter, Services::Haptics::HapticWrapper* haptic)
{
    _coinsCounter = Engine::MakeHandle(&coinsCounter);
    _container = Engine::MakeHandle(&container);
    // Calling Initialize again replaces the effect, so later bursts use the new container and
    // counter.
    _currencyFx = std::make_shared<CurrencyFx>(_assets, container, coinsCounter, _coinTemplate, haptic);
    _initialized = true;
}

void FxService::PlayCollectCoins(Engine::Vector2 startPosition, int count)
{
    if (IsInitialized())
        _currencyFx->Play(startPosition, count);
}

void FxService::PlayRewardedCoins(int amount, std::function<void()> onComplete)
{
    // The counter can be missing even after Initialize; the callback then runs at once and nothing
    // is shown.
    CoinsCounter* counter = _coinsCounter.Get();
    if (!IsInitialized() || !counter) {
        if (onComplete)
            onComplete();
        return;
    }
    // Over whatever screen is shown: the counter, and the coins above it.
    counter->GetTransform().SetAsLastSibling();
    if (Engine::Object* layer = _container.Get())
        layer->GetTransform().SetAsLastSibling();
    // The callback is moved into the counter here and must not be used below. The amount affects
    // only the counter's text, not the number of coins flown.
    counter->ShowBonusGain(amount, std::move(onComplete));
    // The effect layer covers the screen: its centre is the screen's.
    _currencyFx->Play({0.0f, 0.0f}, RewardedCoinsCount);
}

} // namespace CodeBase::UI
