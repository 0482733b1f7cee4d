#include "race/FxController.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

Engine::AnimationCurve FxController::DefaultFinishCurve()
{
    return Engine::AnimationCurve({{0.0f, 1.0f}, {0.12f, 0.25f}, {0.75f, 0.4f}, {1.0f, 1.0f}});
}

void FxController::CollectCoin(const Engine::Vector3& position)
{
    Engine::ParticleSystem* sparkle = CoinCollectPs.Get();
    if (!sparkle)
        return;
    sparkle->GetTransform().SetPosition(position);
    sparkle->Play();
}

void FxController::FinishSlowMotion()
{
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
