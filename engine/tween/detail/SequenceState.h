#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenState.h"

namespace Engine::detail {

// A timeline of tweens and callbacks. Its own progress (eased, linear by
// default) maps to a time on the timeline; every item is moved to that time.
class SequenceState final : public TweenState {
public:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenState> tween; // null for a callback
        std::function<void()> callback;
    };

    SequenceState() { ease = Ease::Linear; }
    // Items belong to the sequence and end with it; handles to them may remain.
    ~SequenceState() override;

    // False (nothing added) once the sequence has started, or for a tween that
    // is already inside a sequence, killed, started or this sequence itself.
    bool Add(float at, const std::shared_ptr<TweenState>& tween);
    bool AddCallback(float at, std::function<void()> callback);
    void Shift(float seconds); // prepends empty time
    void Extend(float seconds); // appends empty time

    // Where Append and Join put the next item.
    float End() const { return duration; }
    float LastStart() const { return _lastStart; }

protected:
    void Startup() override;
    void Apply(float e, int loop, bool quiet) override;
    void Rewind() override;
    void RewindToStart() override;

private:
    bool CanEdit() const;
    void Sort();
    static bool Moves(const Item& item, float time);

    std::vector<Item> _items; // by start time, then in the order added
    float _lastStart = 0.0f;
    float _lastTime = -1.0f; // timeline time applied last; -1 before the first
};

} // namespace Engine::detail
