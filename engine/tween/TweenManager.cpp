/*
 * Owns the tween states of one world and moves them forward frame by frame. The factory methods
 * fill in a state, put it in _tweens and return a handle to that same state; the Transform
 * shortcuts also give it a target and a link to the object. Update steps the playing states with
 * Goto, which runs setters and callbacks. Callbacks may call back into the manager, so killing
 * just sets a flag; Update erases flagged states after its loop, and until then Running filters
 * them out.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/detail/SequenceState.h"

namespace Engine {

namespace {
float Delta(float seconds)
{
    // Infinity passes the > 0 test, so isfinite is needed as well; a bad frame time then counts as
    // a standing clock.
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}
} // namespace

TweenManager::TweenManager() = default;

TweenManager::TweenManager(World& world)
    : _world(&world)
{
}

// Sets the flag instead of calling Kill, so no onKill runs; Goto and Kill on a state return at
// once when they see it.
TweenManager::~TweenManager()
{
    // Handles outlive the manager; their setters point into a world that is
    // going away, so nothing may run them any more (not even Kill(true)).
    for (const auto& t : _tweens)
        t->killed = true;
}

TweenManager& TweenManager::For(World& world)
{
    if (auto* manager = world.GetSubsystem<TweenManager>())
        return *manager;
    return world.AddSubsystem(std::make_unique<TweenManager>(world));
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenState> state)
{
    // The list gets a copy of the pointer and the handle the original, so settings made on the
    // handle afterwards reach the state that Update runs.
    _tweens.push_back(state);
    return Tween(std::move(state));
}

// Tweens a plain float and merges it into the colour on each write. Without a getter the start
// alpha is 0 and the colour written is white.
Tween TweenManager::Fade(
    std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration)
{
    auto state = Make<detail::ValueTween<float>>(duration);
    state->getter = [getter] { return getter ? getter().a : 0.0f; };
    state->setter = [getter, setter](float alpha) {
        if (setter)
            setter((getter ? getter() : Color::White()).WithAlpha(alpha));
    };
    state->endValue = endAlpha;
    return Add(std::move(state));
}

// An empty tween whose completion is the call. With 0 seconds, or a negative value that Make turns
// into 0, FullDuration is 0, so the first step reaches the end even when the delta is 0.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback)
{
    auto state = Make<detail::EmptyTween>(seconds);
    state->ease = Ease::Linear;
    state->onComplete = std::move(callback);
    return Add(std::move(state));
}

Sequence TweenManager::CreateSequence()
{
    auto state = std::make_shared<detail::SequenceState>();
    // Pushed here rather than through Add, which returns a plain Tween and not a Sequence.
    _tweens.push_back(state);
    return Sequence(std::move(state));
}

// --- transform shortcuts ---------------------------------------------------------

Tween TweenManager::LinkTo(Tween tween, Transform& transform)
{
    // The shortcuts' lambdas hold a raw Transform pointer; this link is what keeps them from being
    // called once the object is gone. The target is the transform's address, so Kill(&transform)
    // finds the tween.
    tween.SetTarget(&transform).SetLink(transform.GetObject().GetHandle());
    return tween;
}

Tween TweenManager::Move(Transform& transform, Vector3 end, float duration)
{
    Transform* t = &transform;
    return LinkTo(
        To<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration), transform);
}

Tween TweenManager::MoveLocal(Transform& transform, Vector3 end, float duration)
{
    Transform* t = &transform;
    return LinkTo(
        To<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration),
        transform);
}

Tween TweenManager::Scale(Transform& transform, Vector3 end, float duration)
{
    Transform* t = &transform;
    return LinkTo(To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration),
        transform);
}

Tween TweenManager::Scale(Transform& transform, float end, float duration)
{
    return Scale(transform, Vector3(end, end, end), duration);
}

// The angles are tweened as an ordinary Vector3, so nothing here picks the shorter way round.
Tween TweenManager::RotateLocal(Transform& transform, Vector3 endEulerDegrees, float duration)
{
    Transform* t = &transform;
    return LinkTo(To<Vector3>([t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                      endEulerDegrees, duration),
        transform);
}

Tween TweenManager::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    Transform* t = &transform;
    return LinkTo(Punch<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch,
                      duration, vibrato, elasticity),
        transform);
}

Tween TweenManager::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    Transform* t = &transform;
    return LinkTo(Punch<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch,
                      duration, vibrato, elasticity),
        transform);
}

Tween TweenManager::ShakePosition(
    Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
{
    Transform* t = &transform;
    return LinkTo(Shake<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                      duration, strength, vibrato, randomness, snapping, fadeOut),
        transform);
}

Tween TweenManager::ShakeScale(
    Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    Transform* t = &transform;
    // The literal false is snapping: a scale shake has no rounding to whole units.
    return LinkTo(Shake<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, duration,
                      strength, vibrato, randomness, false, fadeOut),
        transform);
}

// --- by target ---------------------------------------------------------------------

namespace {
// The list can still hold killed tweens, and ones since taken into a sequence, until Update erases
// them. Those inside a sequence are controlled through their parent.
bool Running(const detail::TweenState& t)
{
    return !t.killed && !t.parent;
}
} // namespace

int TweenManager::Kill(const void* target, bool complete)
{
    int count = 0;
    // By index: a completion callback may start new tweens.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // Holding the pointer by value keeps the state reachable when a callback adds a tween and
        // the vector moves its storage.
        const auto t = _tweens[i];
        if (Running(*t) && t->target == target) {
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::Complete(const void* target)
{
    int count = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const auto t = _tweens[i];
        // An infinite loop has no end to jump to and a finished tween is already there, so neither
        // is counted.
        if (Running(*t) && t->target == target && !t->complete && t->loops >= 0) {
            t->Complete();
            ++count;
        }
    }
    return count;
}

int TweenManager::Pause(const void* target)
{
    int count = 0;
    // Just flags change and no callback runs, so the list cannot grow and a range loop will do.
    // Tweens already paused are not counted.
    for (const auto& t : _tweens) {
        if (Running(*t) && t->target == target && t->playing) {
            t->playing = false;
            ++count;
        }
    }
    return count;
}

int TweenManager::Play(const void* target)
{
    int count = 0;
    for (const auto& t : _tweens) {
        if (Running(*t) && t->target == target && !t->playing) {
            t->playing = true;
            ++count;
        }
    }
    return count;
}

bool TweenManager::IsTweening(const void* target) const
{
    // Paused tweens count as tweening. The link is tested because a tween whose object is gone
    // stays in the list until an Update notices.
    return std::any_of(_tweens.begin(), _tweens.end(),
        [target](const auto& t) { return Running(*t) && t->target == target && !t->complete && t->LinkAlive(); });
}

void TweenManager::KillAll(bool complete)
{
    // The size is read anew on each pass, so tweens appended by callbacks are visited too.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const auto t = _tweens[i];
        if (Running(*t))
            t->Kill(complete);
    }
}

int TweenManager::ActiveCount() const
{
    // Finished tweens kept by SetAutoKill(false) are included.
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return Running(*t); }));
}

// --- frame -----------------------------------------------------------------------

void TweenManager::Update(float scaledDeltaSeconds, float unscaledDeltaSeconds)
{
    const float scaled = Delta(scaledDeltaSeconds);
    const float unscaled = Delta(unscaledDeltaSeconds);
    // Only the tweens that exist now; ones made by callbacks wait a frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenState> t = _tweens[i]; // kept alive through its callbacks
        if (!Running(*t) || !t->playing || t->complete)
            continue;
        if (!t->LinkAlive()) {
            t->killed = true; // its object is gone: stop without a word
            continue;
        }
        const float dt = (t->unscaled ? unscaled : scaled) * t->timeScale;
        // A tween that has not started is let through even with no time passed, so that without a
        // delay Goto can run its Startup and onStart; after that it waits for the clock to move.
        if (dt <= 0.0f && t->started)
            continue;
        t->Goto(t->position + dt);
        // The flag goes up before onKill runs, so a Kill made inside the callback returns at once
        // and onKill is not called twice. The !killed test covers a tween killed by one of its own
        // callbacks during Goto.
        if (t->complete && t->autoKill && !t->killed) {
            t->killed = true;
            if (t->LinkAlive() && t->onKill) {
                const std::function<void()> call = t->onKill;
                call();
            }
        }
    }
    // Erasing waits until the loop is over, since removing entries during it would shift the
    // indexes. Tweens taken into a sequence leave the list here as well.
    std::erase_if(_tweens, [](const auto& t) { return t->killed || t->parent; });
}

void TweenManager::OnUpdate()
{
    if (!_world)
        return;
    const Time& time = _world->GetTime();
    Update(time.deltaTime, time.unscaledDeltaTime);
}

} // namespace Engine
