#pragma once

#include "cars/CarController.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

// Binds the player's car of each race to the scene parts that outlive it:
//   camera follower   its target car (the chase camera's anchors)
//   tricks            a completed reverse turn scores the reverse drift, a
//                     360 spin the spin (through the score processor)
//   sound             the car's sound binder gets the sound factory and the
//                     sound-effects channel
// and raises Bound for the scene parts that come later (steering). The
// binder holds the bound car by a weak handle and drops every subscription
// to the previous car when the next one is bound or the binder goes, so
// nothing is ever called on a destroyed car.
class PlayerCarBinder : public Engine::Component {
public:
    void Construct(CodeBase::Services::Sound::ISoundFactory& soundFactory,
        CodeBase::Services::Sound::IGameSoundReadOnly& gameSoundFx, CodeBase::Race::IScoreProcessor& scores);

    bool IsConstructed() const { return _soundFactory != nullptr; }

    // Every new player car (the race world calls it per race).
    void Bind(CodeBase::Cars::Core::CarController& playerCar);
    // The car bound last; null once it was destroyed.
    CodeBase::Cars::Core::CarController* BoundCar() const { return _car.Get(); }
    // Raised after each Bind, for scene parts that follow the player's car.
    Engine::Event<CodeBase::Cars::Core::CarController&> Bound;

    // Authored: the object of the chase camera's PlayerCarFollower (none: no
    // camera follows).
    Engine::Handle<Engine::Object> _cameraFollower;

    void OnDestroy() override;

private:
    CodeBase::Services::Sound::ISoundFactory* _soundFactory = nullptr;
    CodeBase::Services::Sound::IGameSoundReadOnly* _gameSoundFx = nullptr;
    CodeBase::Race::IScoreProcessor* _scores = nullptr;
    Engine::Handle<CodeBase::Cars::Core::CarController> _car;
    // Subscriptions to the bound car's events (tricks), dropped on the next Bind.
    Engine::SubscriptionBag _carSubscriptions;
};
