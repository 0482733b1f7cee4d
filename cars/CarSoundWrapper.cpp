/*
 * Everything is wired in Construct: handlers on the car and on the effects switch drive the sound
 * hub, which each handler looks up again so that a missing hub is skipped. The handlers capture
 * this, so they all go into one bag that OnDestroy empties.
 */
#include "cars/CarSoundWrapper.h"

#include "cars/CarController.h"
#include "core/IGameSoundReadOnly.h"
#include "core/ISoundFactory.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

void CarSoundWrapper::Construct(Services::Sound::ISoundFactory& soundFactory,
    Services::Sound::IGameSoundReadOnly& soundFx, Engine::Random* random)
{
    _soundFactory = &soundFactory;
    _soundFx = &soundFx;
    // Constructing again starts from an empty bag, so no event is handled twice; this holds even
    // when the check below returns early.
    _subscriptions.Clear();
    CarSound* hub = _carSound.Get();
    CarController* car = _car.Get();
    if (!hub || !car) {
        Engine::Log::Error("Car Sound", "a car's sound binder needs its car and its sound hub");
        return;
    }
    hub->Construct(random);
    _subscriptions += car->Initialized.Subscribe([this] {
        if (CarSound* sound = _carSound.Get()) {
            sound->Initialize();
            sound->RemoveEngineSound();
        }
    });
    _subscriptions += car->OnStartEngine.Subscribe([this] {
        CarSound* sound = _carSound.Get();
        if (!sound || !_soundFx->IsEnabled())
            return;
        // The previous engine sound goes before the factory is asked, so if creation throws, the
        // race runs without one and the error is only logged.
        sound->RemoveEngineSound();
        try {
            sound->SetEngineSound(_soundFactory->CreateEngineSound(*sound->GetObject()));
        } catch (const std::exception& error) {
            Engine::Log::Error("Car Sound", std::string("no engine sound for this race: ") + error.what());
        }
    });
    _subscriptions += _soundFx->StatusChanged().Subscribe([this] { ApplyChannel(); });
    // Brings the hub in line with the switch as it stands now, without waiting for a change.
    ApplyChannel();
}

void CarSoundWrapper::ApplyChannel()
{
    CarSound* hub = _carSound.Get();
    if (!hub || !_soundFx)
        return;
    if (_soundFx->IsEnabled())
        hub->Enable();
    else
        hub->Disable();
}

void CarSoundWrapper::OnDestroy()
{
    _subscriptions.Clear();
}

} // namespace CodeBase::Cars::Core
