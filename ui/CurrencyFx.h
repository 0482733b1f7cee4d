#pragma once

#include <memory>
#include <string>

#include "core/CoreFwd.h"
#include "engine/math/Vector2.h"
#include "engine/random/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "ui/CoinPool.h"
#include "ui/UIFwd.h"
#include "core/HapticWrapper.h"
#include "ui/CoinsCounter.h"
#include "engine/scene/Object.h"

namespace CodeBase::UI {

// One coin burst over the coin pool. Coin i of n flies out to
// 360 / n x i degrees (plus up to 0.2 rad of jitter) at 270 to 540 units
// (450 x 0.6..1.2, plus up to 30 of scatter) over 0.5 s, hangs 0.4 s plus up
// to 0.025 s per coin of the burst, then dives into the counter (where it
// stood when the burst began) over 0.9 s x 0.8..1.2. The counter counts up
// over 0.9 s after 1.8 s, so the count runs while the coins arrive.
// Positions are in the container's units; times are game time.
class CurrencyFx : public std::enable_shared_from_this<CurrencyFx> {
public:
    static constexpr float ExplosionRadius = 450.0f;
    static constexpr float ExplosionDuration = 0.5f;
    static constexpr float PauseDuration = 0.4f;
    static constexpr float MoveDuration = 0.9f;
    static constexpr float StaggerDelay = 0.025f;
    static constexpr int PoolCapacity = 15;
    static constexpr float FullCircleDegrees = 360.0f;
    static constexpr float AngleSpread = 0.2f;
    static constexpr float MinRadiusScale = 0.6f;
    static constexpr float MaxRadiusScale = 1.2f;
    static constexpr float ScatterRadius = 30.0f;
    static constexpr float MinDurationScale = 0.8f;
    static constexpr float MaxDurationScale = 1.2f;
    static constexpr float CounterDuration = 0.9f;
    static constexpr float CounterDelay = 1.8f;
    // The look of a burst needs no shared sequence: its own generator keeps
    // the race's draws untouched.
    static constexpr int Seed = 0x5eed;

    // All outlive the effect; `haptic` may be null. Made with make_shared:
    // coins in flight hand themselves back only while the effect lives.
    CurrencyFx(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object& container,
        CoinsCounter& coinsCounter, std::string coinPrefab, Services::Haptics::HapticWrapper* haptic);

    void Play(Engine::Vector2 startPosition, int count);

    const CoinPool& Pool() const { return _pool; }

private:
    void Animate(Engine::Vector2 startPosition, Engine::Vector2 target, int index, int total);
    Engine::Vector2 TargetPosition() const;

    Engine::Handle<Engine::Object> _container;
    Engine::Handle<CoinsCounter> _coinsCounter;
    CoinPool _pool;
    Engine::Handle<Services::Haptics::HapticWrapper> _haptic;
    Engine::Random _random{Seed};
};

} // namespace CodeBase::UI
