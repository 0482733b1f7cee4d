#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/Component.h" // Handle<Object> and Handle<Component> need both types complete
#include "engine/tween/Ease.h"

namespace Engine {

namespace detail {
class TweenState;
class SequenceState;
} // namespace detail

// What a tween does after each pass when it loops.
enum class LoopType {
    Restart, // start again from the start value
    Yoyo, // play backwards, then forwards again, ...
    Incremental, // go on from the end value by the same change again
};

// A handle to one running animation, made by a TweenManager (To, FromTo,
// Punch, Shake, DelayedCall, ...). Copies refer to the same tween; an empty
// handle, or one whose tween has ended, ignores every call and reports
// inactive, so code may keep a handle around and Kill it at any time.
//
// Settings return the handle for chaining and are meant to be made right
// after creation, before the tween's first update:
//
//     tweens.To(getScale, setScale, 1.0f, 0.3f).SetDelay(0.4f).SetEase(Ease::OutBack).OnComplete(done);
//
// Timing: a tween waits `delay` seconds, then runs `duration` seconds per
// loop. It advances once per frame in scaled game time, or in real time after
// SetUpdate(true). It starts (reads its start value, calls OnStart) on its
// first update, not when it is made.
class Tween {
public:
    Tween() = default;

    // --- settings -------------------------------------------------------------
    Tween& SetEase(Ease ease);
    // Back overshoot, or Elastic amplitude and period (see Easing::Evaluate).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // Any curve over 0..1 (an AnimationCurve's Evaluate, for instance).
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // loops: passes in all (1 plays once; -1 loops until killed).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance in real (unscaled) time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaledTime);
    // Speed of this tween alone (1 normal).
    Tween& SetTimeScale(float scale);
    // false: a completed tween stays (paused at its end) until killed, and can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // The end value counts from the start value (end = start + given end).
    Tween& SetRelative(bool relative = true);
    // The key that TweenManager::Kill(target) and friends find the tween by.
    Tween& SetTarget(const void* target);
    // Stops the tween, silently, once the object or component is destroyed:
    // its setter is never called on a dead target.
    template <typename T> Tween& SetLink(const Handle<T>& handle);
    Tween& SetLink(std::function<bool()> alive);

    // --- callbacks (main thread, during TweenManager::Update) -----------------
    Tween& OnStart(std::function<void()> callback); // first update after the delay
    Tween& OnUpdate(std::function<void()> callback); // after every value change
    Tween& OnStepComplete(std::function<void()> callback); // after each loop
    Tween& OnComplete(std::function<void()> callback); // reached the end (never for -1 loops)
    Tween& OnKill(std::function<void()> callback); // killed or auto-killed after completing

    // --- control --------------------------------------------------------------
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start value and playing again (the start value read first stays).
    void Restart();
    // To the end at once, calling OnComplete; ignored for infinite loops.
    void Complete();
    // Ends the tween where it is; with complete, jumps to the end first (OnComplete).
    void Kill(bool complete = false);
    // To `seconds` since the start (delay included).
    void Goto(float seconds, bool andPlay = false);

    // --- state ----------------------------------------------------------------
    bool IsValid() const { return _state != nullptr; }
    // Not killed (a completed tween without auto-kill is still active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop, or of all loops (delay excluded; infinite for -1 loops).
    float Duration(bool includeLoops = true) const;
    // Seconds played since the start, delay excluded.
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const Tween& other) const { return _state == other._state; }

    // For TweenManager.
    explicit Tween(std::shared_ptr<detail::TweenState> state)
        : _state(std::move(state))
    {
    }
    const std::shared_ptr<detail::TweenState>& State() const { return _state; }

protected:
    void LinkObject(const Handle<Object>& handle);
    void LinkComponent(const Handle<Component>& handle);

    std::shared_ptr<detail::TweenState> _state;
};

// Tweens and callbacks laid out on one timeline, played as one tween.
// Build it before its first update; tweens put into a sequence belong to it
// (they no longer run, or can be killed, on their own). Killing a target with
// TweenManager::Kill(target) finds the sequence by its own target, not by the
// targets of the tweens inside it.
//
//     Sequence s = tweens.CreateSequence();
//     s.Append(fadeIn).AppendInterval(1.0f).AppendCallback(done);
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceState> state);

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the item added last (at 0 when there is none).
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    // Empty time after everything added so far.
    Sequence& AppendInterval(float seconds);
    // Empty time before everything.
    Sequence& PrependInterval(float seconds);
    // A call at the end of everything added so far, or at `seconds`.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    detail::SequenceState* Seq() const;
};

template <typename T> Tween& Tween::SetLink(const Handle<T>& handle)
{
    if constexpr (std::is_same_v<std::remove_const_t<T>, Object>)
        LinkObject(handle);
    else
        LinkComponent(Handle<Component>(handle));
    return *this;
}

} // namespace Engine
