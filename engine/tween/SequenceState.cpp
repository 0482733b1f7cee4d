#include "engine/tween/detail/SequenceState.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Engine::detail {

namespace {
constexpr const char* Tag = "Tween";
}

SequenceState::~SequenceState()
{
    // An item kept alive by a handle must not find its way back here: its
    // parent pointer would dangle. Killed, it ignores every later call.
    for (const auto& item : _items) {
        if (item.tween) {
            item.tween->killed = true;
            item.tween->parent = nullptr;
        }
    }
}

bool SequenceState::CanEdit() const
{
    if (started || killed) {
        Log::Warning(Tag, "a sequence cannot be changed once it has started or been killed");
        return false;
    }
    return true;
}

void SequenceState::Sort()
{
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

bool SequenceState::Add(float at, const std::shared_ptr<TweenState>& tween)
{
    if (!CanEdit() || !tween)
        return false;
    bool cycle = tween.get() == this;
    for (const TweenState* p = parent; p && !cycle; p = p->parent)
        cycle = p == tween.get();
    if (cycle || tween->parent || tween->killed || tween->started) {
        Log::Warning(Tag, "a tween can join one sequence, before it has started, and not one that holds it");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning(Tag, "an endless tween cannot be part of a sequence; it plays once there");
        tween->loops = 1;
    }
    tween->parent = this;
    at = std::max(at, 0.0f);
    _items.push_back(Item{at, tween, {}});
    _lastStart = at;
    duration = std::max(duration, at + tween->FullDuration());
    Sort();
    return true;
}

bool SequenceState::AddCallback(float at, std::function<void()> callback)
{
    if (!CanEdit() || !callback)
        return false;
    at = std::max(at, 0.0f);
    _items.push_back(Item{at, nullptr, std::move(callback)});
    _lastStart = at;
    duration = std::max(duration, at);
    Sort();
    return true;
}

void SequenceState::Shift(float seconds)
{
    if (!CanEdit() || !(seconds > 0.0f))
        return;
    for (auto& item : _items)
        item.at += seconds;
    _lastStart += seconds;
    duration += seconds;
}

void SequenceState::Extend(float seconds)
{
    if (!CanEdit() || !(seconds > 0.0f))
        return;
    duration += seconds;
}

void SequenceState::Startup()
{
    // Items may have had their own settings changed after they were added.
    for (const auto& item : _items)
        duration = std::max(duration, item.at + (item.tween ? item.tween->FullDuration() : 0.0f));
}

bool SequenceState::Moves(const Item& item, float time)
{
    const TweenState& tween = *item.tween;
    // Only a step whose time has come, or one left since, is moved: a step
    // still waiting would otherwise start early and write its start value over
    // an earlier step on the same property, and a finished one its end value
    // over a later one. A step left behind is set back once, on the way past.
    if (time < item.at)
        return tween.position > 0.0f || tween.complete;
    return !(tween.complete && time - item.at >= tween.FullDuration());
}

void SequenceState::Apply(float e, int, bool quiet)
{
    const float time = e * duration;
    if (time >= _lastTime) {
        // Forwards: items in timeline order, callbacks as their time is passed.
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Item& item = _items[i];
            if (item.tween) {
                if (Moves(item, time))
                    item.tween->Goto(time - item.at, quiet);
            } else if (item.at > _lastTime && item.at <= time && !quiet) {
                const std::function<void()> call = item.callback;
                call();
            }
            if (killed || !LinkAlive())
                return;
        }
    } else {
        // Backwards (yoyo, or an eased overshoot): later items first, no callbacks.
        for (std::size_t i = _items.size(); i-- > 0;) {
            if (_items[i].tween && Moves(_items[i], time))
                _items[i].tween->Goto(time - _items[i].at, quiet);
        }
    }
    _lastTime = time;
}

void SequenceState::RewindToStart()
{
    for (std::size_t i = _items.size(); i-- > 0;) {
        if (_items[i].tween)
            _items[i].tween->ResetToStart();
    }
    _lastTime = -1.0f;
}

void SequenceState::Rewind()
{
    RewindToStart();
}

} // namespace Engine::detail
