#pragma once

#include "core/CoreFwd.h"
#include "race/RaceFwd.h"
#include "ui/UIFwd.h"

class UIManager;

namespace CodeBase::Infrastructure {

// Hands the replay what it asks of the gameplay scene: its actors' search
// root, the HUD's steering wheel, the control over the result screens, the
// replay screen, the cameras, the touch input, the finish effects and the
// track's restart. The scene's managers are looked up at each use, so a
// hook run after the scene went does nothing.
class ReplaySceneWiring {
public:
    static void Wire(Race::RaceReplay& replay, UIManager& ui, UI::UIFactory& uiFactory,
        UI::ScoresFeed* scoresFeed);
};

} // namespace CodeBase::Infrastructure
