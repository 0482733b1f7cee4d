#pragma once

#include <memory>

#include "cars/CarController.h"
#include "cars/CarEngineModel.h"
#include "cars/CarSoundParts.h"
#include "cars/CarTransmissionModel.h"
#include "engine/audio/AudioFwd.h"
#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Cars::Core {

// The hub of a car's sounds, on the object that holds every sound part
// (engine model, gear clunk, afterburner, tyres; hits and coins beside them).
// Switching the hub's object off silences and unsubscribes them all.
//
// Late in each rendered frame the hub feeds the engine synthesiser, when one exists,
// the engine model's rpm and throttle.
class CarSound : public Engine::Component {
public:
    // Authored references to the parts.
    Engine::Handle<CarController> _carController;
    Engine::Handle<CarEngineModel> _engineModel;
    Engine::Handle<TransmissionSound> _transmissionSound;
    Engine::Handle<AfterburnerSound> _afterburnerSound;
    Engine::Handle<TiresSound> _tiresSound;

    // Creates the gearbox and gives it to the engine model and the gear
    // clunk; `random` (may be null) draws the clunk's pitch.
    void Construct(Engine::Random* random = nullptr);
    // Rpm 0, throttle closed, neutral; afterburner and tyres back to rest.
    void Initialize();
    // Destroys the synthesiser's object, if there is one, and forgets it.
    void RemoveEngineSound();
    // The synthesiser instance (its object holds an EngineSound).
    void SetEngineSound(Engine::Object* instance);
    Engine::Object* EngineSoundObject() const { return _engineSound.Get(); }
    void Enable();
    void Disable();

    CarTransmissionModel* Transmission() const { return _transmission.get(); }

    // After the frame's updates and routines, so the synthesiser hears this frame's rpm.
    void LateUpdate() override;

private:
    Engine::Handle<Engine::Object> _engineSound;
    std::unique_ptr<CarTransmissionModel> _transmission;
};

} // namespace CodeBase::Cars::Core
