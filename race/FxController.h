#pragma once

#include "cars/ICoinFx.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

// The race's effects on the scene's manager object (the race world's Fx):
// the coin pick-up sparkle of the player's car and the finish slow motion.
//
// FinishSlowMotion bends the world's time scale for 2.5 s of real time:
// every frame the scale is curve(p) x 1.35 and the fixed step that scale x
// 0.02 s, p running 0..1 on unscaled time. However the slow motion ends
// (run out, stopped by the next race, the component disabled or destroyed)
// the time scale is left at exactly 1.35 and the step at exactly 0.02 s.
class FxController final : public Engine::Component, public CodeBase::Cars::Core::ICoinFx {
public:
    static constexpr float SlowMotionSeconds = 2.5f; // real time
    static constexpr float GameplayTimeScale = 1.35f;
    static constexpr float GameplayFixedStep = 0.02f; // seconds of game time at scale 1

    // The share of the gameplay time scale over the slow motion: a quick
    // drop to a quarter speed as the car crosses the line, a slow drift back
    // and a short return to full speed at the end.
    static Engine::AnimationCurve DefaultFinishCurve();

    // ICoinFx: the sparkle moves to `position` and plays again from the
    // start (a coin right after another gets its own burst; the earlier
    // sparks stay where they were). Without an authored one a golden burst
    // is made under this object on first use.
    void CollectCoin(const Engine::Vector3& position) override;
    Engine::ParticleSystem& CoinSparkle();

    void FinishSlowMotion();
    // Ends a slow motion under way at once, back to the gameplay time.
    void StopSlowMotion();
    bool IsSlowMotionRunning() const { return _running; }

    // Authored: the coin sparkle, and the finish curve (factor over 0..1).
    Engine::Handle<Engine::ParticleSystem> CoinCollectPs;
    Engine::AnimationCurve FinishCurve = DefaultFinishCurve();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(float scale);

    float _elapsed = 0.0f;
    bool _running = false;
};
