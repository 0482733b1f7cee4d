#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "track/TrackFwd.h"
#include "ui/IScreenState.h"
#include "ui/UIFwd.h"
#include "ui/LocationSwitchScreen.h"

class UIManager;

namespace CodeBase::UI {

// The location switch as a screen state: entering it lays a cover over the
// screen; once the cover is opaque the location service switches (which
// rebuilds the race in the other location and returns to the home screen
// behind the cover), and the cover fades and is destroyed, even though the
// state has been left by then.
//
// Each cover is followed on its own: entering again while a cover is still
// fading in starts nothing (that switch is already coming), and a cover that
// ends destroys itself only, never a newer one, so a tap during a fade can
// neither lose a switch nor leave a cover behind.
class LocationSwitchState final : public IScreenState {
public:
    // All outlive the state.
    LocationSwitchState(UIManager& uiManager, IUIFactory& uiFactory, Logic::Track::IGameLocationService& gameLocation);

    void Enter() override;
    void Exit() override { }

    // Covers not yet destroyed.
    int RunningCovers() const;

private:
    struct Cover {
        Engine::Handle<LocationSwitchScreen> screen;
        bool switched = false;
    };
    void OnShown(LocationSwitchScreen* screen);
    void OnHidden(LocationSwitchScreen* screen);
    Cover* Find(const LocationSwitchScreen* screen);
    void ForgetDestroyed();

    UIManager& _uiManager;
    IUIFactory& _uiFactory;
    Logic::Track::IGameLocationService& _gameLocation;
    std::vector<Cover> _covers;
};

} // namespace CodeBase::UI
