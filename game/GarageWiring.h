#pragma once

#include "engine/prefs/PrefsFwd.h"
#include "game/GameFwd.h"
#include "trials/TrialsFwd.h"
#include "ui/UIFwd.h"

class UIManager;

namespace CodeBase::Infrastructure {

// The garage in the gameplay scene: the gift screen, the showroom and the
// garage screen made once by the game factory and registered with the
// screen manager, the home screen's garage button leading in, the close
// button back home, a challenge car's GET leading to the trials window with
// the trial that rewards it unfolded, and the race car rebuilt from the
// current car when the garage is left changed.
class GarageWiring {
public:
    static void Wire(UIManager& ui, Factory::IGameFactory& gameFactory, Engine::IPreferenceStore& preferences,
        float screenDpi, UI::IFxService& fx, Trials::ITrialsService& trials);
};

} // namespace CodeBase::Infrastructure
