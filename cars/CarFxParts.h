#pragma once

// The effect parts of a car model, under its CarFx: tyre smoke, tyre fire,
// one trail per wheel, and the self-removal of one-shot effect objects.

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// Tyre smoke: grows with drifting, lives longer, and darkens towards the dark
// colour with the fever boost.
class TiresSmokeFx : public Engine::Component {
public:
    static constexpr float ParticleMinSize = 0.18f;
    static constexpr float ParticleMaxSize = 0.52f;
    static constexpr float EmissionScale = 50.0f; // particles per second per whole step of the scale
    static constexpr float MaxSmokeStrength = 1.2f;

    Engine::Handle<Engine::ParticleSystem> _smokeFx;
    // Smoke plus fire (0..1.2) to the smoke scale (authored; at or above 0).
    Engine::AnimationCurve _smokeScaleCurve{{0.0f, 0.0f}, {0.25f, 0.55f}, {1.2f, 1.5f}};
    Engine::Color _smokeDarkColor{0.23f, 0.2f, 0.19f, 0.85f};

    // Puts the emitter at `localPosition` in the model and sets its radius.
    void Construct(const Engine::Vector3& localPosition, float shapeRadius);
    void Play(float smokeValue, float fireValue);
    void Activate();
    void Stop();

private:
    Engine::ParticleSystem* System() const { return _smokeFx.Get(); }
};

// Tyre fire while the fever boost runs.
class TiresFireFx : public Engine::Component {
public:
    static constexpr float ParticleLifetimeScale = 1.0f;
    static constexpr float ParticleMinSize = 0.1f;
    static constexpr float ParticleMaxSize = 1.0f;
    static constexpr float EmissionScale = 90.0f;

    Engine::Handle<Engine::ParticleSystem> _fireFx;

    void Construct(const Engine::Vector3& localPosition, float shapeRadius);
    void Play(float fireValue);
    void Activate();
    void Stop();
};

// One light trail per wheel, just outside the wheels.
class WheelTrails : public Engine::Component {
public:
    static constexpr float PositionOffset = 0.165f; // metres outward, cars only
    static constexpr float PositionY = 0.3f;

    // Creates one trail per position unless they exist, places them, clears them.
    void Construct(const std::vector<Engine::Vector3>& localPositions);
    const std::vector<Engine::Handle<Engine::TrailRenderer>>& Trails() const { return _trails; }

private:
    std::vector<Engine::Handle<Engine::TrailRenderer>> _trails;
};

// Removes a one-shot effect object (an explosion) `_duration` game seconds
// after it starts.
class AutoRemoveFx : public Engine::Component {
public:
    float _duration = 3.0f; // seconds

    void Start() override;

private:
    static Engine::Routine RemoveLater(AutoRemoveFx* self);
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Cars::Core
