#pragma once

#include "cars/CarSound.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// Ties a car's sound hub to the car's life and to the player's sound-effects
// switch. Only the player's car is bound (once, when a race makes it the
// player's car):
//   car Initialized    hub back to rest, engine synthesiser removed
//   car OnStartEngine  with effects on, the synthesiser of the race car's
//                      engine type is created under the hub (a race whose
//                      start found effects off stays without one)
//   channel switched   the hub's object is active exactly while effects are on
class CarSoundWrapper : public Engine::Component {
public:
    Engine::Handle<CarController> _car;
    Engine::Handle<CarSound> _carSound;

    // Both must outlive the component.
    void Construct(Services::Sound::ISoundFactory& soundFactory, Services::Sound::IGameSoundReadOnly& soundFx,
        Engine::Random* random = nullptr);

    void OnDestroy() override;

private:
    void ApplyChannel();

    Services::Sound::IGameSoundReadOnly* _soundFx = nullptr;
    Services::Sound::ISoundFactory* _soundFactory = nullptr;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Cars::Core
