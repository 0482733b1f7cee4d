#pragma once

#include "race/RaceFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// The replay control's start button: slides in from the left edge and plays
// the last race back when tapped.
class StartReplayButton final : public UiButton {
public:
    static constexpr float AnimationDuration = 0.2f; // game seconds to slide in
    static constexpr float HideDuration = 0.16f;
    static constexpr float HiddenX = -270.0f; // anchored x when out of sight

    void SetReplay(Race::IRaceReplay& replay) { _replay = &replay; }
    // Active at once; `delay` game seconds later it slides in.
    void Show(float delay);
    // Slides out, then goes inactive.
    void Hide();

protected:
    void OnAwake() override { Show(0.0f); }
    void OnButtonClick() override;

private:
    Race::IRaceReplay* _replay = nullptr;
};

} // namespace CodeBase::UI
