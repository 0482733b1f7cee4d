/*
 * Spawns a burst of stars on a timer. Play resets the counters and places the first star, and
 * Update adds the others until MAXCount is reached. Stars already in flight are left to finish
 * when a burst restarts.
 */
#include "garage/CarPurchaseFx.h"

#include "core/HapticWrapper.h"
#include "core/IGameSoundReadOnly.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "garage/StarFx.h"

namespace CodeBase::Garage {

void CarPurchaseFx::Awake()
{
    // A source that is already set wins, and without a clip there is nothing to build one from.
    if (_purchaseSound.Get() || !_purchaseClip)
        return;
    auto& source = GetObject()->AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(_purchaseClip);
    source.SetLoop(false);
    _purchaseSound = Engine::MakeHandle(&source);
}

void CarPurchaseFx::Play()
{
    // The first star comes at once, the rest one spawn delay apart.
    _spawned = 0;
    _sinceLast = 0.0f;
    ++_bursts;
    SpawnStar();
    if (Engine::AudioSource* sound = _purchaseSound.Get())
        if (_soundFx && _soundFx->IsEnabled())
            sound->Play();
}

void CarPurchaseFx::Update()
{
    if (_spawned >= MAXCount) {
        // The clock runs on after the last star, so IsPlaying stays true for one more SpawnDelay.
        _sinceLast += GetTime().deltaTime;
        return;
    }
    _sinceLast += GetTime().deltaTime;
    // A long frame catches up: 0.30 s from zero spawns two stars and carries 0.06 s over.
    while (_spawned < MAXCount && _sinceLast >= SpawnDelay) {
        _sinceLast -= SpawnDelay;
        SpawnStar();
    }
}

void CarPurchaseFx::SpawnStar()
{
    const float y = _random.Range(-Spread, Spread);
    // Wider than high: up to 1.8 sideways against 1.2 up or down.
    const float x = _random.Range(-Spread, Spread) * 1.5f;
    Engine::Object* star = GetWorld().CreateObject("Star", GetObject());
    star->SetLayer(GetObject()->Layer());
    star->AddComponent<StarFx>().Construct(Engine::Vector3{x, y, 0.0f}, Duration);
    ++_spawned;
    if (auto* haptic = GetWorld().FindObjectOfType<Services::Haptics::HapticWrapper>())
        haptic->TriggerLightImpact();
}

} // namespace CodeBase::Garage
