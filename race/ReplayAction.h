#pragma once

#include <functional>

#include "race/IReplayAction.h"

namespace CodeBase::Race {

// A recorded callback: playing it does the visible effect again.
class ReplayAction final : public IReplayAction {
public:
    ReplayAction(std::function<void()> action, int frame)
        : _action(std::move(action))
        , _frame(frame)
    {
    }
    int Frame() const override { return _frame; }
    void Play() override
    {
        if (_action)
            _action();
    }

private:
    std::function<void()> _action;
    int _frame;
};

} // namespace CodeBase::Race
