#pragma once

#include "engine/prefs/PrefsFwd.h"
#include "engine/scene/Handle.h"
#include "garage/GarageFwd.h"
#include "game/GameFwd.h"
#include "trials/TrialsFwd.h"
#include "ui/UIFwd.h"

class UIManager;
class WorldManager;

namespace CodeBase::Infrastructure {

// The garage in the gameplay scene: the gift screen, the showroom and the
// garage screen made once by the game factory and registered with the
// screen manager, the home screen's garage button leading in, the close
// button back home, a challenge car's GET leading to the trials window with
// the trial that rewards it unfolded, and the race car rebuilt from the
// current car when the garage is left changed. The showroom and the garage
// screen are made the first time the garage is opened or asked for.
class GarageWiring {
public:
    static void Wire(UIManager& ui, Factory::IGameFactory& gameFactory, Engine::IPreferenceStore& preferences,
        float screenDpi, UI::IFxService& fx, Trials::ITrialsService& trials);

private:
    static Garage::CarShopScreen& Make(UIManager& ui, Factory::IGameFactory& gameFactory,
        Engine::IPreferenceStore& preferences, float screenDpi, UI::IFxService& fx, Trials::ITrialsService& trials,
        Engine::Handle<WorldManager> world, int slot);
};

} // namespace CodeBase::Infrastructure
