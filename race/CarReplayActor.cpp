/*
 * Records a car step by step during the race and later poses it from those records. Initialize
 * looks up the car's parts, so it has to run before anything is recorded. RecordState then appends
 * one state per call, which makes a frame number an index into the list. StartReplay takes the car
 * from its driver and the physics and shows frame 0, and later frames come through PlayStateAt.
 * SetDefaults empties the list for the next recording.
 */
#include "race/CarReplayActor.h"

#include "cars/CarController.h"
#include "cars/CarFx.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"
#include "race/DriverProgress.h"
#include "race/RivalBrain.h"

namespace CodeBase::Race {

void CarReplayActor::Initialize()
{
    Engine::Object* object = GetObject();
    _car = Engine::MakeHandle(object->GetComponent<Cars::Core::CarController>());
    _body = Engine::MakeHandle(object->GetComponent<Engine::Rigidbody>());
    _record = Engine::MakeHandle(object->GetComponent<DriverProgress>());
}

void CarReplayActor::RecordState()
{
    const Cars::Core::CarController* car = _car.Get();
    if (!car)
        return;
    State state;
    state.Sim = car->CaptureSimState();
    // Without a driver record the place stays 0, and the car's motion is still recorded.
    if (const DriverProgress* record = _record.Get())
        state.RacePlace = record->Place();
    _states.push_back(state);
}

void CarReplayActor::StartReplay()
{
    Engine::Object* object = GetObject();
    if (!object->ActiveInHierarchy())
        return;
    if (Cars::Core::CarController* car = _car.Get())
        car->Deactivate();
    if (auto* brain = object->GetComponent<RivalBrain>())
        brain->SetEnabled(false);
    if (Engine::Rigidbody* body = _body.Get()) {
        body->SetIsKinematic(true);
        body->SetVelocity(Engine::Vector3::Zero());
        body->SetAngularVelocity(Engine::Vector3::Zero());
    }
    if (DriverProgress* record = _record.Get()) {
        record->OnEndGame();
        // Read before the reset below, so the choice of label does not depend on what the reset
        // clears.
        const bool player = record->IsPlayer();
        record->SetDefaultValues();
        if (!player || _multiCar)
            record->OnStartRace(LabelDelay, false);
    }
    if (auto* fx = object->GetComponentInChildren<Cars::Core::CarFx>(true))
        fx->Enable();
    PlayStateAt(0);
    // Clearing waits a frame so that it comes after the jump from the car's last position to frame
    // 0.
    _routines.Start(ClearTrailsNextFrame(this));
}

Engine::Routine CarReplayActor::ClearTrailsNextFrame(CarReplayActor* self)
{
    co_await Engine::WaitForFrame{};
    // The tyre marks of the race (or of the last playback) would otherwise
    // stay on the road behind the replayed car.
    for (Engine::TrailRenderer* trail : self->GetObject()->GetComponentsInChildren<Engine::TrailRenderer>(true))
        trail->Clear();
}

void CarReplayActor::PlayStateAt(int frame)
{
    // Frames outside the recording leave the car as it is: with 100 states, 0 to 99 play and 100
    // does nothing. An empty recording ignores every frame.
    if (frame < 0 || frame >= static_cast<int>(_states.size()))
        return;
    const State& state = _states[static_cast<std::size_t>(frame)];
    if (Cars::Core::CarController* car = _car.Get())
        car->ApplySimState(state.Sim);
    if (DriverProgress* record = _record.Get())
        record->UpdatePlace(state.RacePlace);
}

void CarReplayActor::SetDefaults()
{
    _states.clear();
    _routines.StopAll();
    if (Cars::Core::CarController* car = _car.Get())
        car->SetEnabled(true);
    if (auto* brain = GetObject()->GetComponent<RivalBrain>())
        brain->SetEnabled(true);
}

void CarReplayActor::OnEndRace()
{
    if (DriverProgress* record = _record.Get()) {
        record->OnEndGame();
        record->SetFinishPlace(EndedFinishPlace);
    }
}

} // namespace CodeBase::Race
