/*
 * Wires a car's sound parts together and feeds the engine synthesiser. Construct makes the one
 * gearbox that the engine model and the gear clunk share, and Initialize puts the parts back to
 * rest without making a new one. Each rendered frame LateUpdate copies rpm and throttle from the
 * model to the synthesiser, whose object comes from outside through SetEngineSound and is
 * destroyed by RemoveEngineSound.
 */
#include "cars/CarSound.h"

#include "cars/CarController.h"
#include "engine/audio/EngineSound.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

void CarSound::Construct(Engine::Random* random)
{
    _transmission = std::make_unique<CarTransmissionModel>();
    CarController* car = _carController.Get();
    if (CarEngineModel* engine = _engineModel.Get(); engine && car)
        engine->Construct(*_transmission, *car);
    // The clunk keeps a plain pointer to the gearbox, so it must be handed the new one whenever
    // the gearbox is replaced.
    if (TransmissionSound* clunk = _transmissionSound.Get())
        clunk->Construct(*_transmission, random);
}

void CarSound::Initialize()
{
    if (CarEngineModel* engine = _engineModel.Get())
        engine->Reset();
    if (_transmission)
        _transmission->Initialize();
    if (AfterburnerSound* afterburner = _afterburnerSound.Get())
        afterburner->Initialize();
    if (TiresSound* tires = _tiresSound.Get())
        tires->Initialize();
}

void CarSound::RemoveEngineSound()
{
    if (Engine::Object* instance = _engineSound.Get())
        GetWorld().Destroy(instance);
    _engineSound = {};
}

void CarSound::SetEngineSound(Engine::Object* instance)
{
    _engineSound = Engine::MakeHandle(instance);
}

void CarSound::Enable()
{
    GetObject()->SetActive(true);
}

void CarSound::Disable()
{
    GetObject()->SetActive(false);
}

void CarSound::LateUpdate()
{
    Engine::Object* instance = _engineSound.Get();
    const CarEngineModel* engine = _engineModel.Get();
    if (!instance || !engine)
        return;
    if (auto* synth = instance->GetComponentInChildren<Engine::EngineSound>(true)) {
        synth->SetCurrentRpm(engine->Rpm());
        synth->SetThrottle(engine->ThrottleOpen());
    }
}

} // namespace CodeBase::Cars::Core
