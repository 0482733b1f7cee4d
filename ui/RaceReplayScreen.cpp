/*
 * Switches the replay's two HUD pieces on, and hides the steering wheel again on leaving; a
 * missing HUD, wheel or feed is simply skipped.
 */
#include "ui/RaceReplayScreen.h"

#include "ui/InGameUI.h"
#include "ui/ScoresFeed.h"

namespace CodeBase::UI {

void RaceReplayScreen::Enter()
{
    _shown = true;
    if (_scoresFeed)
        _scoresFeed->Initialize();
    if (SteeringWheelController* wheel = _hud ? _hud->SteeringWheel.Get() : nullptr)
        wheel->Show();
}

void RaceReplayScreen::Exit()
{
    _shown = false;
    if (SteeringWheelController* wheel = _hud ? _hud->SteeringWheel.Get() : nullptr)
        wheel->Hide();
}

} // namespace CodeBase::UI
