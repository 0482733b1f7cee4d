/*
 * Plays the coin sparkle and bends the world's clock for the finish slow motion. FinishSlowMotion
 * applies the curve's start at once, Update moves along it, and every ending goes through
 * StopSlowMotion, which restores the gameplay values and does nothing when no slow motion is
 * running.
 */
#include "race/FxController.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

// Over 2.5 s the low point comes at 0.12 x 2.5 = 0.3 s, with a time scale of 0.25 x 1.35 = 0.3375.
Engine::AnimationCurve FxController::DefaultFinishCurve()
{
    return Engine::AnimationCurve({{0.0f, 1.0f}, {0.12f, 0.25f}, {0.75f, 0.4f}, {1.0f, 1.0f}});
}

Engine::ParticleSystem& FxController::CoinSparkle()
{
    if (Engine::ParticleSystem* authored = CoinCollectPs.Get())
        return *authored;
    Engine::Object* object = GetWorld().CreateObject("CoinCollectPs", GetObject());
    auto& sparkle = object->AddComponent<Engine::ParticleSystem>();
    // A quick burst of gold sparks flung outward, falling a little and
    // fading within half a second: a pick-up, not a firework.
    sparkle.main.duration = 0.5f;
    sparkle.main.loop = false;
    sparkle.main.playOnAwake = false;
    sparkle.main.startLifetime = {0.3f, 0.55f};
    sparkle.main.startSpeed = {3.0f, 6.5f};
    sparkle.main.startSize = {0.22f, 0.42f};
    sparkle.main.startColor = Engine::Color{1.0f, 0.86f, 0.25f, 1.0f};
    sparkle.main.gravityModifier = 0.6f;
    // Holds seven whole bursts of 16 (112 sparks), so coins taken in quick succession keep their
    // earlier sparks.
    sparkle.main.maxParticles = 120;
    sparkle.main.simulationSpace = Engine::ParticleSimulationSpace::World;
    sparkle.emission.rateOverTime = 0.0f;
    sparkle.emission.bursts = {Engine::ParticleBurst{0.0f, 16, 1, 0.01f}};
    sparkle.shape.shapeType = Engine::ParticleShapeType::Sphere;
    sparkle.shape.radius = 0.5f;
    sparkle.sizeOverLifetime.enabled = true;
    sparkle.sizeOverLifetime.size = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
    sparkle.colorOverLifetime.enabled = true;
    sparkle.colorOverLifetime.start = Engine::Color{1.0f, 0.95f, 0.6f, 1.0f};
    sparkle.colorOverLifetime.end = Engine::Color{1.0f, 0.7f, 0.1f, 0.0f};
    // Remembered so that the next coin reuses this sparkle instead of making another.
    CoinCollectPs = Engine::MakeHandle(&sparkle);
    return sparkle;
}

void FxController::CollectCoin(const Engine::Vector3& position)
{
    Engine::ParticleSystem& sparkle = CoinSparkle();
    sparkle.GetTransform().SetPosition(position);
    sparkle.Stop();
    sparkle.Play();
}

void FxController::FinishSlowMotion()
{
    // A call during a slow motion starts it over from the beginning.
    _elapsed = 0.0f;
    _running = true;
    Apply(FinishCurve.Evaluate(0.0f) * GameplayTimeScale);
}

void FxController::StopSlowMotion()
{
    if (!_running)
        return;
    _running = false;
    Engine::Time& time = GetTime();
    time.timeScale = GameplayTimeScale;
    time.fixedDeltaTime = GameplayFixedStep;
}

void FxController::Update()
{
    if (!_running)
        return;
    _elapsed += GetTime().unscaledDeltaTime;
    // Checked before the curve is read, so p stays below 1 and the end sets the exact gameplay
    // values.
    if (_elapsed >= SlowMotionSeconds) {
        StopSlowMotion();
        return;
    }
    Apply(FinishCurve.Evaluate(_elapsed / SlowMotionSeconds) * GameplayTimeScale);
}

void FxController::Apply(float scale)
{
    // A curve authored below zero would stop time for good.
    scale = std::max(scale, 0.0f);
    Engine::Time& time = GetTime();
    time.timeScale = scale;
    // The step shrinks with the scale, so physics keeps about 50 steps per real second however
    // slow the game runs.
    time.fixedDeltaTime = scale * GameplayFixedStep;
}

void FxController::OnDisable()
{
    StopSlowMotion();
}

void FxController::OnDestroy()
{
    StopSlowMotion();
}
