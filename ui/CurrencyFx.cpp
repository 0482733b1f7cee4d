/*
 * Plays a burst of pooled coins that scatter from a point and then dive into the coins counter.
 * Play starts the counter's count-up and a haptic, fixes the target once, and has Animate launch
 * the coins one by one. A coin is moved by two tweens on its RectTransform, and the end of the
 * second returns it to the pool. That return goes through a weak pointer, so the effect must be
 * owned by a shared_ptr.
 */
#include "ui/CurrencyFx.h"

#include <cmath>
#include <numbers>

#include "core/HapticWrapper.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/CoinsCounter.h"

namespace CodeBase::UI {

CurrencyFx::CurrencyFx(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object& container,
    CoinsCounter& coinsCounter, std::string coinPrefab, Services::Haptics::HapticWrapper* haptic)
    : _container(Engine::MakeHandle(&container))
    , _coinsCounter(Engine::MakeHandle(&coinsCounter))
    , _pool(assets, std::move(coinPrefab), container, PoolCapacity)
    , _haptic(Engine::MakeHandle(haptic))
{
}

// Turns the counter's world position into the container's local space, the space the coins are
// moved in, and drops z. If either object is gone the result is the zero point.
Engine::Vector2 CurrencyFx::TargetPosition() const
{
    const Engine::Object* container = _container.Get();
    const CoinsCounter* counter = _coinsCounter.Get();
    if (!container || !counter)
        return {};
    const Engine::Vector3 local
        = container->GetTransform().InverseTransformPoint(counter->GetTransform().Position());
    return {local.x, local.y};
}

void CurrencyFx::Play(Engine::Vector2 startPosition, int count)
{
    if (CoinsCounter* counter = _coinsCounter.Get())
        counter->UpdateCounterSmooth(CounterDuration, CounterDelay);
    if (auto* haptic = _haptic.Get())
        haptic->TriggerMediumImpact();
    const Engine::Vector2 target = TargetPosition();
    // With a count of zero or less the counter and the haptic still run but no coin flies, so
    // Animate never divides by a zero total.
    for (int index = 0; index < count; ++index)
        Animate(startPosition, target, index, count);
}

void CurrencyFx::Animate(Engine::Vector2 startPosition, Engine::Vector2 target, int index, int total)
{
    Engine::Object* coin = _pool.Get();
    auto* rect = coin ? coin->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        // A coin without a RectTransform cannot be animated and goes straight back, or the pool
        // would lose it.
        if (coin)
            _pool.Release(*coin);
        return;
    }
    rect->SetAnchoredPosition(startPosition);

    // Drawn in this order, so a burst looks the same from the same state.
    const float jitter = _random.Range(-AngleSpread, AngleSpread);
    const float radius = _random.Range(MinRadiusScale, MaxRadiusScale);
    Engine::Vector2 scatter;
    // Draws points in a square until one falls inside the unit circle, which spreads the scatter
    // evenly over the disc: (0.9, 0.8) gives 1.45 and is redrawn, (0.6, 0.5) gives 0.61 and is
    // kept.
    do {
        scatter = {_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f)};
    } while (scatter.x * scatter.x + scatter.y * scatter.y > 1.0f);
    const float pause = _random.Range(0.0f, static_cast<float>(total) * StaggerDelay);
    const float duration = _random.Range(MinDurationScale, MaxDurationScale);

    // The even share is turned from degrees into radians before the jitter, already in radians, is
    // added. Coin 3 of 10 gets 108 degrees, about 1.885 rad.
    const float angle = FullCircleDegrees / static_cast<float>(total) * static_cast<float>(index)
            * std::numbers::pi_v<float> / 180.0f
        + jitter;
    const Engine::Vector2 burst = startPosition
        + Engine::Vector2{std::cos(angle), std::sin(angle)} * (ExplosionRadius * radius) + scatter * ScatterRadius;

    auto& tweens = Engine::TweenManager::For(coin->GetWorld());
    const auto move = [&tweens, rect](Engine::Vector2 to, float seconds) {
        return tweens.To<Engine::Vector2>([rect] { return rect->AnchoredPosition(); },
            [rect](Engine::Vector2 p) { rect->SetAnchoredPosition(p); }, to, seconds);
    };
    Engine::Handle<Engine::Object> held = Engine::MakeHandle(coin);
    // Two tweens rather than a sequence: the dive reads where the coin
    // stands when it starts, after the burst and the hang.
    move(burst, ExplosionDuration).SetEase(Engine::Ease::OutExpo).SetLink(held);
    move(target, MoveDuration * duration)
        .SetDelay(ExplosionDuration + PauseDuration + pause)
        .SetEase(Engine::Ease::InBack)
        .SetLink(held)
        .OnComplete([self = weak_from_this(), held] {
            // If the effect has gone while the coin was in flight, there is no pool left to return
            // it to.
            std::shared_ptr<CurrencyFx> fx = self.lock();
            if (!fx)
                return;
            if (Engine::Object* live = held.Get())
                fx->_pool.Release(*live);
            if (auto* haptic = fx->_haptic.Get())
                haptic->TriggerLightImpact();
        });
}

} // namespace CodeBase::UI
