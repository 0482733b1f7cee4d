/*
 * Keeps a list of covers and ties the two callbacks of each to the location switch. Enter makes a
 * cover and records it as not yet switched, OnShown marks it and calls Switch, and OnHidden
 * destroys it and drops its record. The callbacks capture this state, so it has to outlive its
 * covers.
 */
#include "ui/LocationSwitchState.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "track/IGameLocationService.h"
#include "ui/IUIFactory.h"
#include "ui/LocationSwitchScreen.h"
#include "ui/UIManager.h"

namespace CodeBase::UI {

LocationSwitchState::LocationSwitchState(
    UIManager& uiManager, IUIFactory& uiFactory, Logic::Track::IGameLocationService& gameLocation)
    : _uiManager(uiManager)
    , _uiFactory(uiFactory)
    , _gameLocation(gameLocation)
{
}

void LocationSwitchState::Enter()
{
    // A cover destroyed from outside before its switch would otherwise stay unswitched in the list
    // and block every later Enter.
    ForgetDestroyed();
    const bool switchComing
        = std::any_of(_covers.begin(), _covers.end(), [](const Cover& cover) { return !cover.switched; });
    if (switchComing)
        return;
    LocationSwitchScreen* screen = _uiFactory.CreateLocationSwitchScreen();
    if (!screen) {
        // Without a cover the switch still happens, only without its fade.
        Engine::Log::Warning("UI", "No location switch cover could be made; switching without it");
        _gameLocation.Switch();
        return;
    }
    _covers.push_back({Engine::MakeHandle(screen), false});
    screen->Shown = [this, screen] { OnShown(screen); };
    screen->Hidden = [this, screen] { OnHidden(screen); };
    screen->Show();
}

void LocationSwitchState::OnShown(LocationSwitchScreen* screen)
{
    // Marked before Switch runs, so an Enter made during the switch is not refused because of this
    // cover.
    if (Cover* cover = Find(screen))
        cover->switched = true;
    _gameLocation.Switch();
}

void LocationSwitchState::OnHidden(LocationSwitchScreen* screen)
{
    Cover* cover = Find(screen);
    if (!cover)
        return;
    // Hidden is the function running now, so only Shown is cleared.
    screen->Shown = nullptr;
    screen->GetWorld().Destroy(screen->GetObject());
    // The pointer difference is the index, for example 1 for the second cover; the pointer from
    // Find is invalid after the erase.
    _covers.erase(_covers.begin() + (cover - _covers.data()));
}

LocationSwitchState::Cover* LocationSwitchState::Find(const LocationSwitchScreen* screen)
{
    for (Cover& cover : _covers)
        if (cover.screen.Get() == screen)
            return &cover;
    return nullptr;
}

void LocationSwitchState::ForgetDestroyed()
{
    std::erase_if(_covers, [](const Cover& cover) { return !cover.screen.Get(); });
}

int LocationSwitchState::RunningCovers() const
{
    // Counts live handles only, since a const method cannot prune the list as Enter does.
    return static_cast<int>(
        std::count_if(_covers.begin(), _covers.end(), [](const Cover& cover) { return cover.screen.Get(); }));
}

} // namespace CodeBase::UI
