#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "track/TrackFwd.h"
#include "ui/UiButton.h"
#include "engine/scene/Object.h"

class UIManager;

namespace CodeBase::UI {

// The home screen's location button. It shows the location it leads to (the
// port while the player races in the city, the city while in the port);
// a click switches location once the port is open, and opens the unlock
// screen before that.
class LocationSwitchButton final : public UiButton {
public:
    Engine::Handle<Engine::Object> _portIcon;
    Engine::Handle<Engine::Object> _cityIcon;

    // Both outlive the button.
    void Construct(UIManager& uiStateMachine, Logic::Track::IGameLocationService& gameLocation);

    void Start() override;
    void OnDestroy() override;
    void UpdateIcons();
    void OnButtonClick() override;

private:
    UIManager* _uiStateMachine = nullptr;
    Logic::Track::IGameLocationService* _gameLocation = nullptr;
    Engine::Subscription _changed;
};

} // namespace CodeBase::UI
