#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenState.h"

namespace Engine {

// Runs the tweens of one World: a world subsystem that advances every tween
// once per frame, after the components' Update, in scaled game time (or real
// time for tweens made with SetUpdate(true)). There is no global manager;
// get the world's with TweenManager::For(world). A manager made without a
// world is advanced by hand with Update (tests, tools).
//
// Anything readable and writable can be tweened through a getter and a
// setter: positions, scales, colours, a UI image's fill amount, a canvas
// group's transparency. Values: float, int (rounded), Vector2, Vector3,
// Color. Tweens whose object is gone must not touch it: the Transform
// shortcuts link themselves to their object, others use SetLink.
//
// Callbacks may start, kill or change tweens freely; tweens made during an
// update first advance in the next one. When the manager goes (with its
// world) every tween ends with it, silently.
class TweenManager : public IWorldSubsystem {
public:
    TweenManager();
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The world's manager, added on first use.
    static TweenManager& For(World& world);

    // --- value tweens -----------------------------------------------------------
    // From the value the getter gives when the tween starts to `end`.
    template <typename T>
    Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
        T end, float duration);
    // From `from` to `end`; no getter needed.
    template <typename T>
    Tween FromTo(std::type_identity_t<std::function<void(T)>> setter, T from, T end, float duration);
    // From `from` to the value the getter gives now. The setter is called
    // with `from` at once, so the target never shows its end value first.
    template <typename T>
    Tween From(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
        T from, float duration);
    // The alpha of a colour property only; its red, green and blue are read
    // anew every step, so another tween may change them meanwhile.
    Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);
    // A call after `seconds` (scaled time unless SetUpdate(true)).
    Tween DelayedCall(float seconds, std::function<void()> callback);
    Sequence CreateSequence();

    // --- punch and shake (end where they began) -------------------------------
    // Swings towards `punch` (an offset) and back, dying away. vibrato: half
    // swings; elasticity 0..1: how far it swings back past the start.
    template <typename T>
    Tween Punch(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
        T punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Jitters by up to `strength` per axis: vibrato shakes over the duration,
    // alternating sides; randomness (degrees, 0..180) varies each shake's
    // size and side; snapping rounds to whole units; fadeOut lets the shakes
    // die away.
    template <typename T>
    Tween Shake(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
        float duration, T strength, int vibrato = 10, float randomness = 90.0f, bool snapping = false,
        bool fadeOut = true);

    // --- transform shortcuts (target: the transform; linked to its object) ---
    Tween Move(Transform& transform, Vector3 end, float duration);
    Tween MoveLocal(Transform& transform, Vector3 end, float duration);
    Tween Scale(Transform& transform, Vector3 end, float duration);
    Tween Scale(Transform& transform, float end, float duration);
    Tween RotateLocal(Transform& transform, Vector3 endEulerDegrees, float duration);
    Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
        bool fadeOut = true);

    // --- by target (running top-level tweens and sequences; return how many) --
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    int Pause(const void* target);
    int Play(const void* target);
    bool IsTweening(const void* target) const;
    void KillAll(bool complete = false);
    // Tweens and sequences alive at top level (not counting those inside sequences).
    int ActiveCount() const;

    // --- frame ----------------------------------------------------------------
    // Advances every tween: scaled seconds for game-time tweens, unscaled for
    // real-time ones. Non-finite or negative values count as 0.
    void Update(float scaledDeltaSeconds, float unscaledDeltaSeconds);
    // As a world subsystem: Update with the world's frame times.
    void OnUpdate() override;

private:
    template <typename State> std::shared_ptr<State> Make(float duration);
    Tween Add(std::shared_ptr<detail::TweenState> state);
    static Tween LinkTo(Tween tween, Transform& transform);

    World* _world = nullptr;
    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
};

// --- template definitions ------------------------------------------------------

template <typename State> std::shared_ptr<State> TweenManager::Make(float duration)
{
    auto state = std::make_shared<State>();
    state->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    return state;
}

template <typename T>
Tween TweenManager::To(std::type_identity_t<std::function<T()>> getter,
    std::type_identity_t<std::function<void(T)>> setter, T end, float duration)
{
    auto state = Make<detail::ValueTween<T>>(duration);
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->endValue = end;
    return Add(std::move(state));
}

template <typename T>
Tween TweenManager::FromTo(std::type_identity_t<std::function<void(T)>> setter, T from, T end, float duration)
{
    auto state = Make<detail::ValueTween<T>>(duration);
    state->setter = std::move(setter);
    state->startValue = from;
    state->hasStart = true;
    state->endValue = end;
    return Add(std::move(state));
}

template <typename T>
Tween TweenManager::From(std::type_identity_t<std::function<T()>> getter,
    std::type_identity_t<std::function<void(T)>> setter, T from, float duration)
{
    auto state = Make<detail::ValueTween<T>>(duration);
    state->endValue = getter ? getter() : T{};
    state->startValue = from;
    state->hasStart = true;
    if (setter)
        setter(from);
    state->setter = std::move(setter);
    return Add(std::move(state));
}

template <typename T>
Tween TweenManager::Punch(std::type_identity_t<std::function<T()>> getter,
    std::type_identity_t<std::function<void(T)>> setter, T punch, float duration, int vibrato, float elasticity)
{
    auto state = Make<detail::PunchTween<T>>(duration);
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->punch = punch;
    state->vibrato = vibrato;
    state->elasticity = elasticity;
    state->ease = Ease::Linear;
    return Add(std::move(state));
}

template <typename T>
Tween TweenManager::Shake(std::type_identity_t<std::function<T()>> getter,
    std::type_identity_t<std::function<void(T)>> setter, float duration, T strength, int vibrato, float randomness,
    bool snapping, bool fadeOut)
{
    auto state = Make<detail::ShakeTween<T>>(duration);
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->strength = strength;
    state->vibrato = vibrato;
    state->randomness = std::isfinite(randomness) ? randomness : 0.0f;
    state->snapping = snapping;
    state->fadeOut = fadeOut;
    state->seed = detail::NextShakeSeed();
    state->ease = Ease::Linear;
    return Add(std::move(state));
}

} // namespace Engine
