/*
 * Translates effect strengths into particle settings, keeps a trail at each wheel and destroys
 * finished effect objects. Smoke and fire share one cycle: Construct places the emitter, Activate
 * starts the system at rate zero, and Play then only adjusts lifetime, size and rate. Play does
 * not start a system, so Activate has to come first for anything to appear. Calls on a part whose
 * particle system is gone change no particle settings.
 */
#include "cars/CarFxParts.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

namespace {
void Place(Engine::Component& part, Engine::ParticleSystem* system, const Engine::Vector3& at, float radius)
{
    part.GetTransform().SetLocalPosition(at);
    if (system)
        system->shape.radius = radius;
}
} // namespace

// --- smoke ----------------------------------------------------------------------------------

void TiresSmokeFx::Construct(const Engine::Vector3& localPosition, float shapeRadius)
{
    Place(*this, System(), localPosition, shapeRadius);
}

void TiresSmokeFx::Play(float smokeValue, float fireValue)
{
    Engine::ParticleSystem* system = System();
    if (!system)
        return;
    // The clamp keeps the sum on the curve: smoke 0.5 plus fire 1.0 reads it at 1.2, giving a
    // scale of 1.5.
    const float scale = _smokeScaleCurve.Evaluate(std::clamp(smokeValue + fireValue, 0.0f, MaxSmokeStrength));
    system->main.startLifetimeMultiplier = scale;
    // The lower bound holds even at scale 0, where the zero rate is what keeps new particles from
    // appearing.
    system->main.startSizeMultiplier = std::clamp(scale, ParticleMinSize, ParticleMaxSize);
    // Rounding up makes the rate move in steps: any scale above 0 up to 1 gives 50 a second, and
    // 1.5 gives 100.
    system->emission.rateOverTime = std::ceil(scale) * EmissionScale;
    const float f = Engine::Mathf::Clamp01(fireValue);
    const Engine::Color& dark = _smokeDarkColor;
    // Blends from white to the dark colour by the fire value; at 0.5, red is 1 + (0.23 - 1) x 0.5
    // = 0.615.
    system->main.startColor = {1.0f + (dark.r - 1.0f) * f, 1.0f + (dark.g - 1.0f) * f, 1.0f + (dark.b - 1.0f) * f,
        1.0f + (dark.a - 1.0f) * f};
}

void TiresSmokeFx::Activate()
{
    if (Engine::ParticleSystem* system = System()) {
        system->emission.rateOverTime = 0.0f;
        system->Play();
    }
}

void TiresSmokeFx::Stop()
{
    if (Engine::ParticleSystem* system = System()) {
        system->emission.rateOverTime = 0.0f;
        system->Stop();
    }
}

// --- fire -------------------------------------------------------------------------------------

void TiresFireFx::Construct(const Engine::Vector3& localPosition, float shapeRadius)
{
    Place(*this, _fireFx.Get(), localPosition, shapeRadius);
}

void TiresFireFx::Play(float fireValue)
{
    Engine::ParticleSystem* system = _fireFx.Get();
    if (!system)
        return;
    if (fireValue > 0.0f) {
        system->main.startLifetimeMultiplier = fireValue * ParticleLifetimeScale;
        system->main.startSizeMultiplier = std::clamp(fireValue, ParticleMinSize, ParticleMaxSize);
        // Any fire value above 0 up to 1 gives the same 90 a second, so within that range strength
        // shows only in lifetime and size.
        system->emission.rateOverTime = std::ceil(fireValue) * EmissionScale;
    } else {
        // Only the rate drops to zero. The system keeps running, so fire can return without
        // another Activate.
        system->emission.rateOverTime = 0.0f;
    }
}

void TiresFireFx::Activate()
{
    if (Engine::ParticleSystem* system = _fireFx.Get()) {
        system->emission.rateOverTime = 0.0f;
        system->Play();
    }
}

void TiresFireFx::Stop()
{
    if (Engine::ParticleSystem* system = _fireFx.Get()) {
        system->emission.rateOverTime = 0.0f;
        system->Stop();
    }
}

// --- trails --------------------------------------------------------------------------------------

void WheelTrails::Construct(const std::vector<Engine::Vector3>& localPositions)
{
    // The first call with positions fixes the number of trails. Later calls only move them: extra
    // positions are ignored, and surplus trails stay where they were.
    if (_trails.empty()) {
        for (std::size_t i = 0; i < localPositions.size(); ++i) {
            Engine::Object* object = GetWorld().CreateObject("Trail" + std::to_string(i), GetObject());
            auto& trail = object->AddComponent<Engine::TrailRenderer>();
            // A short, faint light streak at each wheel.
            trail.time = 0.3f;
            trail.minVertexDistance = 0.25f;
            trail.startWidth = 0.22f;
            trail.endWidth = 0.0f;
            trail.startColor = {1.0f, 0.96f, 0.9f, 0.35f};
            trail.endColor = {1.0f, 0.96f, 0.9f, 0.0f};
            _trails.push_back(Engine::MakeHandle(&trail));
        }
    }
    for (std::size_t i = 0; i < _trails.size() && i < localPositions.size(); ++i) {
        if (Engine::TrailRenderer* trail = _trails[i].Get()) {
            trail->GetTransform().SetLocalPosition(localPositions[i]);
            // Clearing after the move drops the old points, which would otherwise draw a streak
            // from the old place to the new one.
            trail->Clear();
        }
    }
}

// --- self-removal ------------------------------------------------------------------------------------

void AutoRemoveFx::Start()
{
    // The wait begins here and not when the component is added, so a creator can still set
    // `_duration` after AddComponent.
    _routines.Start(RemoveLater(this));
}

Engine::Routine AutoRemoveFx::RemoveLater(AutoRemoveFx* self)
{
    co_await Engine::WaitForSeconds(self->_duration);
    // This destroys the object that holds the component and its routine, so nothing may use `self`
    // afterwards.
    self->GetWorld().Destroy(self->GetObject());
}

} // namespace CodeBase::Cars::Core
