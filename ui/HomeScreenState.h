#pragma once

#include "ui/IScreenState.h"

namespace CodeBase::UI {

// The home screen with the next race built behind it. It shows nothing yet;
// its widgets and play button come with the home screen.
class HomeScreenState final : public IScreenState {
public:
    void Enter() override { _shown = true; }
    void Exit() override { _shown = false; }
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
};

} // namespace CodeBase::UI
