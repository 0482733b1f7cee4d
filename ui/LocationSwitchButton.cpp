/*
 * Picks the destination icon and routes the click for the location button. Construct stores the
 * two services and subscribes to Changed, and Start draws the first icons, so Construct has to run
 * before Start for them to be right from the beginning. A click asks the service afresh whether
 * the port is unlocked.
 */
#include "ui/LocationSwitchButton.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "track/IGameLocationService.h"
#include "ui/LocationSwitchState.h"
#include "ui/LocationUnlockScreen.h"
#include "ui/UIManager.h"

namespace CodeBase::UI {

void LocationSwitchButton::Construct(UIManager& uiStateMachine, Logic::Track::IGameLocationService& gameLocation)
{
    FetchComponents();
    _uiStateMachine = &uiStateMachine;
    _gameLocation = &gameLocation;
    _changed.Reset();
    _changed = gameLocation.Changed.Subscribe([this] { UpdateIcons(); });
}

void LocationSwitchButton::Start()
{
    if (_gameLocation)
        UpdateIcons();
}

void LocationSwitchButton::OnDestroy()
{
    // The subscription's callback captures this, so it has to end before the button does.
    _changed.Reset();
    UiButton::OnDestroy();
}

void LocationSwitchButton::UpdateIcons()
{
    if (!_gameLocation)
        return;
    const bool inPort = _gameLocation->Current() == Data::LocationType::Port;
    if (Engine::Object* city = _cityIcon.Get())
        city->SetActive(inPort);
    if (Engine::Object* port = _portIcon.Get())
        port->SetActive(!inPort);
}

void LocationSwitchButton::OnButtonClick()
{
    if (!_uiStateMachine || !_gameLocation)
        return;
    // The unlock screen is entered only if the manager has one; otherwise the click just logs a
    // warning.
    if (_gameLocation->IsPortUnlocked())
        _uiStateMachine->Enter<LocationSwitchState>();
    else if (_uiStateMachine->Screen<LocationUnlockScreen>())
        _uiStateMachine->Enter<LocationUnlockScreen>();
    else
        Engine::Log::Warning("UI", "The location unlock screen is not there; the port stays closed for now");
}

} // namespace CodeBase::UI
