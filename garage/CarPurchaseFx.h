#pragma once

#include "core/CoreFwd.h"
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Garage {

// The burst of golden stars (and the purchase sound) that celebrates a car,
// rims or a spoiler bought in the showroom. A second purchase while a burst
// runs restarts it rather than laying a second one over it.
class CarPurchaseFx final : public Engine::Component {
public:
    static constexpr int MAXCount = 7;
    static constexpr float SpawnDelay = 0.12f; // seconds of game time between stars
    static constexpr float Duration = 1.2f; // seconds a star lives
    static constexpr float Spread = 1.2f; // metres either side of the car's middle

    Engine::Handle<Engine::AudioSource> _purchaseSound; // optional: made from _purchaseClip when unset
    std::shared_ptr<Engine::AudioClip> _purchaseClip; // authored

    // The effects channel: the sound plays only while it is on.
    void Construct(const Services::Sound::IGameSoundReadOnly* soundFx) { _soundFx = soundFx; }

    void Awake() override;
    void Play();
    void Update() override;

    bool IsPlaying() const { return _spawned < MAXCount || _sinceLast < SpawnDelay; }
    int SpawnedInBurst() const { return _spawned; }
    int Bursts() const { return _bursts; }

private:
    void SpawnStar();

    const Services::Sound::IGameSoundReadOnly* _soundFx = nullptr;
    // The stars' own generator: where a star appears must not move the
    // game's draws of rivals and tracks.
    Engine::Random _random{20260};
    int _spawned = MAXCount;
    float _sinceLast = SpawnDelay;
    int _bursts = 0;
};

} // namespace CodeBase::Garage
