/*
 * Implements the handles through which game code configures and controls tweens and sequences. A
 * handle owns no animation data itself: each call goes to the shared state behind it, so copies of
 * a handle act on the same tween, and a handle without state ignores calls and reads as inactive.
 * Setters return the handle for chaining. Playback controls first pass through Controllable, which
 * turns away tweens held by a sequence, while the Sequence methods choose a time and leave placing
 * and validation to SequenceState.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/tween/detail/SequenceState.h"

namespace Engine {

namespace {
// NaN and infinity become 0 along with negative values, so no unusable time gets into a delay, a
// time scale or a timeline position.
float NonNegative(float seconds)
{
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}
} // namespace

Tween& Tween::SetEase(Ease ease)
{
    if (_state) {
        _state->ease = ease;
        // Drops a curve set earlier through the function overload, so the named easing replaces
        // it.
        _state->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period)
{
    if (_state) {
        SetEase(ease);
        // A non-finite argument leaves the earlier setting in place rather than resetting it.
        if (std::isfinite(overshootOrAmplitude))
            _state->overshoot = overshootOrAmplitude;
        if (std::isfinite(period))
            _state->period = period;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve)
{
    if (_state)
        _state->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (_state)
        _state->delay = NonNegative(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (_state) {
        // Any negative count is stored as -1 and 0 counts as one pass: -3 becomes -1, 0 becomes 1,
        // 4 stays 4.
        _state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _state->loopType = type;
        // SequenceState::Add makes the same correction for a tween that is already endless when it
        // joins. This one covers a tween made endless after joining.
        if (_state->loops < 0 && _state->parent) {
            Log::Warning("Tween", "a tween inside a sequence cannot loop forever; it plays once");
            _state->loops = 1;
        }
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime)
{
    if (_state)
        _state->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTimeScale(float scale)
{
    if (_state)
        _state->timeScale = NonNegative(scale);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (_state)
        _state->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    // Ignored once the tween has started.
    if (_state && !_state->started)
        _state->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const void* target)
{
    if (_state)
        _state->target = target;
    return *this;
}

// The object link, the component link and the SetLink function live in separate fields, so setting
// one does not replace another.
void Tween::LinkObject(const Handle<Object>& handle)
{
    if (_state) {
        _state->linkObject = handle;
        _state->linkedObject = true;
    }
}

void Tween::LinkComponent(const Handle<Component>& handle)
{
    if (_state) {
        _state->linkComponent = handle;
        _state->linkedComponent = true;
    }
}

Tween& Tween::SetLink(std::function<bool()> alive)
{
    if (_state)
        _state->linkAlive = std::move(alive);
    return *this;
}

// Each generated setter assigns its field, so a second call replaces the earlier callback instead
// of adding to it.
#define SKYPORT_TWEEN_CALLBACK(Name, field)                                                                            \
    Tween& Tween::Name(std::function<void()> callback)                                                                 \
    {                                                                                                                  \
        if (_state)                                                                                                    \
            _state->field = std::move(callback);                                                                       \
        return *this;                                                                                                  \
    }
SKYPORT_TWEEN_CALLBACK(OnStart, onStart)
SKYPORT_TWEEN_CALLBACK(OnUpdate, onUpdate)
SKYPORT_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
SKYPORT_TWEEN_CALLBACK(OnComplete, onComplete)
SKYPORT_TWEEN_CALLBACK(OnKill, onKill)
#undef SKYPORT_TWEEN_CALLBACK

namespace {
// Tweens inside a sequence move with it only.
bool Controllable(const std::shared_ptr<detail::TweenState>& state)
{
    if (!state)
        return false;
    // The parent is set when a sequence accepts the tween. Moving the tween separately would put
    // it out of step with the sequence's timeline, so the call is refused with a warning.
    if (state->parent) {
        Log::Warning("Tween", "a tween inside a sequence is controlled through its sequence");
        return false;
    }
    return true;
}
} // namespace

void Tween::Pause()
{
    if (Controllable(_state))
        _state->playing = false;
}

void Tween::Play()
{
    if (Controllable(_state))
        _state->playing = true;
}

void Tween::TogglePause()
{
    if (Controllable(_state))
        _state->playing = !_state->playing;
}

void Tween::Restart()
{
    if (Controllable(_state))
        _state->Restart();
}

void Tween::Complete()
{
    if (Controllable(_state))
        _state->Complete();
}

void Tween::Kill(bool complete)
{
    if (Controllable(_state))
        _state->Kill(complete);
}

void Tween::Goto(float seconds, bool andPlay)
{
    if (!Controllable(_state) || _state->killed)
        return;
    _state->Goto(NonNegative(seconds));
    // Without andPlay the playing flag keeps its value: a paused tween stays paused at the new
    // position, and a running one goes on from there.
    if (andPlay)
        _state->playing = true;
}

bool Tween::IsActive() const
{
    return _state && !_state->killed;
}
bool Tween::IsPlaying() const
{
    return IsActive() && _state->playing && !_state->complete;
}
bool Tween::IsComplete() const
{
    return _state && _state->complete;
}

float Tween::Duration(bool includeLoops) const
{
    if (!_state)
        return 0.0f;
    if (!includeLoops)
        return _state->duration;
    // The delay is taken off so that the result covers playing time only, as Elapsed does.
    return _state->FullDuration() - _state->delay;
}

float Tween::Elapsed() const
{
    // position also counts the delay. With a delay of 0.35, position 0.1 reads as 0 and position
    // 0.5 as 0.15.
    return _state ? std::max(_state->position - _state->delay, 0.0f) : 0.0f;
}
int Tween::CompletedLoops() const
{
    return _state ? _state->completedLoops : 0;
}

// --- Sequence ----------------------------------------------------------------

Sequence::Sequence(std::shared_ptr<detail::SequenceState> state)
    : Tween(std::move(state))
{
}

detail::SequenceState* Sequence::Seq() const
{
    // The cast holds because the constructor accepts only a SequenceState. A null state stays
    // null, which the callers test for.
    return static_cast<detail::SequenceState*>(_state.get());
}

// Places the tween at the current end. If Add refuses it, the timeline is unchanged and the chain
// simply continues.
Sequence& Sequence::Append(const Tween& tween)
{
    if (auto* s = Seq())
        s->Add(s->End(), tween.State());
    return *this;
}

// Starts together with the item added last, which may be a callback: after InsertCallback at 0.25,
// a joined tween starts at 0.25.
Sequence& Sequence::Join(const Tween& tween)
{
    if (auto* s = Seq())
        s->Add(s->LastStart(), tween.State());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween)
{
    if (auto* s = Seq())
        s->Add(NonNegative(seconds), tween.State());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // An interval is not an item; it only lengthens the timeline. The next Append lands after the
    // gap, while a Join still lines up with the item before it.
    if (auto* s = Seq())
        s->Extend(NonNegative(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    // Moves the items present now, so call order matters: items at 0 and 1 shifted by 1 s sit at 1
    // and 2, but one inserted afterwards at 0.5 stays at 0.5.
    if (auto* s = Seq())
        s->Shift(NonNegative(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (auto* s = Seq())
        s->AddCallback(s->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback)
{
    // A time past the end lengthens the sequence: a callback at 2 s in a 1 s sequence makes it
    // last 2 s.
    if (auto* s = Seq())
        s->AddCallback(NonNegative(seconds), std::move(callback));
    return *this;
}

} // namespace Engine
