#pragma once

#include <functional>
#include <memory>

#include "race/IRaceReplay.h"
#include "race/IReplayAction.h"

namespace CodeBase::Trials {

// A visible effect a goal recorded, so that the replay of the race shows it
// again at that moment.
class ReplayCallback final : public Race::IReplayAction {
public:
    explicit ReplayCallback(std::function<void()> effect)
        : _effect(std::move(effect))
    {
    }
    void Replay() override
    {
        if (_effect)
            _effect();
    }

    static void Record(Race::IRaceReplay* replay, std::function<void()> effect)
    {
        if (replay)
            replay->RecordAction(std::make_shared<ReplayCallback>(std::move(effect)));
    }

private:
    std::function<void()> _effect;
};

} // namespace CodeBase::Trials
