#pragma once

#include "race/RaceFwd.h"
#include "ui/UiButton.h"

namespace CodeBase::UI {

// The replay control's stop button: grows in a while after the playback has
// begun (a tap in the first moments would only cut the start) and ends the
// playback when tapped.
class StopReplayButton final : public UiButton {
public:
    static constexpr float AnimationDuration = 0.2f; // game seconds to grow or shrink
    static constexpr float ShowDelay = 2.5f; // game seconds after the playback starts

    void SetReplay(Race::IRaceReplay& replay) { _replay = &replay; }
    void Show();
    void Hide();

protected:
    void OnAwake() override;
    void OnButtonClick() override;

private:
    Race::IRaceReplay* _replay = nullptr;
};

} // namespace CodeBase::UI
