/*
 * Creates a car model's effect objects, places them by its wheels and feeds them from the car's
 * state. CreateIn only makes and links the parts; Construct must follow, because without a car the
 * physics step returns at once. From then on each step computes a smoke and a fire value and hands
 * them to the parts. PlayFire disables that step and lets a routine drive the same parts instead.
 * Parts are held by handles and checked at each use, so a missing one is skipped.
 */
#include "cars/CarFx.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

namespace {
constexpr float FullEffectSpeed = 10.0f; // m/s
constexpr float FourWheelAxisOffset = 0.5f;
constexpr float BikeAxisOffset = 0.1f;

// Soft grey tyre smoke that drifts up and spreads.
void StyleSmoke(Engine::ParticleSystem& smoke)
{
    smoke.main.startLifetime = {0.8f, 1.3f};
    smoke.main.startSpeed = {0.6f, 1.6f};
    smoke.main.startSize = {2.2f, 3.4f};
    smoke.main.startColor = Engine::Color::White();
    smoke.main.gravityModifier = -0.05f;
    // At the curve's top scale of 1.5 the smoke emits 100 particles a second, each living up to
    // 1.3 x 1.5 = 1.95 s. That is about 195 alive, just under this cap; a higher rate or longer
    // life needs a higher cap.
    smoke.main.maxParticles = 220;
    smoke.main.simulationSpace = Engine::ParticleSimulationSpace::World;
    smoke.main.playOnAwake = false;
    // Idle by default: the system neither starts by itself nor emits until Activate starts it and
    // Play sets a rate.
    smoke.emission.rateOverTime = 0.0f;
    smoke.shape.shapeType = Engine::ParticleShapeType::Hemisphere;
    smoke.sizeOverLifetime.enabled = true;
    smoke.sizeOverLifetime.size = Engine::AnimationCurve{{0.0f, 0.4f}, {1.0f, 1.6f}};
    smoke.colorOverLifetime.enabled = true;
    smoke.colorOverLifetime.start = {0.92f, 0.92f, 0.94f, 0.55f};
    smoke.colorOverLifetime.end = {0.8f, 0.8f, 0.82f, 0.0f};
}

// Short-lived orange-yellow flames licking backwards from the tyres.
void StyleFire(Engine::ParticleSystem& fire)
{
    fire.main.startLifetime = {0.18f, 0.32f};
    fire.main.startSpeed = {1.5f, 3.0f};
    fire.main.startSize = {0.5f, 0.9f};
    fire.main.startColor = {1.0f, 0.62f, 0.16f, 1.0f};
    fire.main.gravityModifier = -0.3f;
    fire.main.maxParticles = 160;
    fire.main.simulationSpace = Engine::ParticleSimulationSpace::World;
    fire.main.playOnAwake = false;
    fire.emission.rateOverTime = 0.0f;
    fire.shape.shapeType = Engine::ParticleShapeType::Cone;
    fire.shape.angle = 18.0f;
    fire.sizeOverLifetime.enabled = true;
    fire.sizeOverLifetime.size = Engine::AnimationCurve{{0.0f, 1.0f}, {1.0f, 0.2f}};
    fire.colorOverLifetime.enabled = true;
    fire.colorOverLifetime.start = {1.0f, 0.85f, 0.35f, 1.0f};
    fire.colorOverLifetime.end = {0.9f, 0.2f, 0.05f, 0.0f};
}
} // namespace

CarFx& CarFx::CreateIn(Engine::Object& model)
{
    Engine::World& world = model.GetWorld();
    Engine::Object* root = world.CreateObject("Fx", &model);
    Engine::Object* smokeObject = world.CreateObject("TiresSmoke", root);
    auto& smokeSystem = smokeObject->AddComponent<Engine::ParticleSystem>();
    StyleSmoke(smokeSystem);
    auto& smoke = smokeObject->AddComponent<TiresSmokeFx>();
    smoke._smokeFx = Engine::MakeHandle(&smokeSystem);
    Engine::Object* fireObject = world.CreateObject("TiresFire", root);
    auto& fireSystem = fireObject->AddComponent<Engine::ParticleSystem>();
    StyleFire(fireSystem);
    auto& fire = fireObject->AddComponent<TiresFireFx>();
    fire._fireFx = Engine::MakeHandle(&fireSystem);
    auto& trails = world.CreateObject("Trails", root)->AddComponent<WheelTrails>();

    auto& fx = root->AddComponent<CarFx>();
    fx._smokeFx = Engine::MakeHandle(&smoke);
    fx._fireFx = Engine::MakeHandle(&fire);
    fx._wheelTrails = Engine::MakeHandle(&trails);
    // The model may have no wheels; Construct then falls back to zero positions and creates no
    // trails.
    fx._wheels = Engine::MakeHandle(model.GetComponentInChildren<VehicleWheels>(true));
    return fx;
}

void CarFx::Construct(CarController& car)
{
    _carController = Engine::MakeHandle(&car);
    // The subscription resets itself on its first call, so only the first race start after
    // Construct activates the emitters. Later starts leave them running as they are.
    _startRace = car.OnStartRace.Subscribe([this] {
        _startRace.Reset();
        if (TiresSmokeFx* smoke = _smokeFx.Get())
            smoke->Activate();
        if (TiresFireFx* fire = _fireFx.Get())
            fire->Activate();
    });

    const VehicleWheels* wheels = _wheels.Get();
    const std::vector<Engine::Vector3> positions
        = wheels ? wheels->GetWheelsLocalPositions() : std::vector<Engine::Vector3>{};
    // Anything up to three wheels gets the bike offset and unshifted trails.
    const bool fourWheels = positions.size() > 3;
    _axisOffsetZ = fourWheels ? FourWheelAxisOffset : BikeAxisOffset;
    const Engine::Vector3 rear = wheels ? wheels->GetRearWheelLocalPosition() : Engine::Vector3::Zero();
    // Centred across the car, at a fixed height, and moved along z from the rear wheel. A rear
    // wheel at x 0.8, z -1.3 on a four-wheeler gives an emitter at (0, 0.3, -0.8) with radius
    // 0.85.
    const Engine::Vector3 emitter{0.0f, AxisY, rear.z + _axisOffsetZ};
    const float radius = std::fabs(rear.x) + RadiusOffset;
    if (TiresSmokeFx* smoke = _smokeFx.Get())
        smoke->Construct(emitter, radius);
    if (TiresFireFx* fire = _fireFx.Get())
        fire->Construct(emitter, radius);
    if (WheelTrails* trails = _wheelTrails.Get()) {
        std::vector<Engine::Vector3> at;
        for (const Engine::Vector3& wheel : positions) {
            float x = wheel.x;
            // Pushes each trail away from the centre line: x 0.7 becomes 0.865 and -0.7 becomes
            // -0.865. Bike wheels keep their x, since a wheel at 0 would be pushed to one side.
            if (fourWheels)
                x += x >= 0.0f ? WheelTrails::PositionOffset : -WheelTrails::PositionOffset;
            at.push_back({x, WheelTrails::PositionY, wheel.z});
        }
        trails->Construct(at);
    }
    // Worked out once here, so a later change of player or track type has no effect until the next
    // Construct. An opponent on a regular track gets 0.6 x 0.85 = 0.51.
    _strength = (car.IsPlayer ? PlayerStrength : OpponentStrength) * (car.IsBonusTrack() ? 1.0f : RegularTrackStrength);
}

void CarFx::Hide()
{
    // Deactivates the whole object, with smoke, fire and trails below it. Enable does not undo
    // this, as it only switches the component.
    GetObject()->SetActive(false);
}

void CarFx::FixedUpdate()
{
    const CarController* car = _carController.Get();
    if (!car)
        return;
    // A car at 5 m/s gives 0.5. With drift 0.5 and strength 0.51 the smoke value is then 0.1275.
    const float k = Engine::Mathf::Clamp01(car->CurrentSpeed() * (1.0f / FullEffectSpeed));
    _smokeValue = car->DriftValue() * _strength * k;
    _fireValue = car->FeverValue() * _strength * k;
    // Smoke needs both values, because fire adds to its amount and also darkens it.
    if (TiresSmokeFx* smoke = _smokeFx.Get())
        smoke->Play(_smokeValue, _fireValue);
    if (TiresFireFx* fire = _fireFx.Get())
        fire->Play(_fireValue);
}

void CarFx::PlayFire(float strength)
{
    // Must come before the ramp, or the next physics step would overwrite the ramp's values with
    // the car's own.
    SetEnabled(false);
    _routines.Start(FireRamp(this, strength));
}

// Both effects start from the lower of the two last values, so the stronger one drops first: smoke
// 0.5 and fire 0.1 both restart at 0.1. The loop ends before reaching `strength`: from 0 to 1 it
// plays 0, 0.045 and so on up to 0.99. If the start is already at or above `strength`, nothing is
// played and the parts keep their settings.
Engine::Routine CarFx::FireRamp(CarFx* self, float strength)
{
    // The ramp holds its last value: nothing lowers it until the replay
    // enables the component again.
    for (float v = std::min(self->_smokeValue, self->_fireValue); v < strength; v += FireRampStep) {
        if (TiresSmokeFx* smoke = self->_smokeFx.Get())
            smoke->Play(v, v);
        if (TiresFireFx* fire = self->_fireFx.Get())
            fire->Play(v);
        // The step is per frame, not per second, so the ramp takes twice as long at 30 frames a
        // second as at 60.
        co_await Engine::WaitForFrame();
    }
}

} // namespace CodeBase::Cars::Core
