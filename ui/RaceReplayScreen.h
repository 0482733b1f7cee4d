#pragma once

#include "ui/IScreenState.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The screen while the replay of the last race plays: the race HUD's
// steering wheel comes back (turned by the replay after the replayed car),
// the score feed shows the replayed bonuses, nothing else of the HUD. The
// replay enters it and, at the end, goes back to the result screen.
class RaceReplayScreen final : public IScreenState {
public:
    // Both outlive the screen; either may be null in a stripped-down scene.
    RaceReplayScreen(InGameUI* hud, ScoresFeed* scoresFeed)
        : _hud(hud)
        , _scoresFeed(scoresFeed)
    {
    }

    void Enter() override;
    void Exit() override;
    bool IsShown() const { return _shown; }

private:
    InGameUI* _hud;
    ScoresFeed* _scoresFeed;
    bool _shown = false;
};

} // namespace CodeBase::UI
