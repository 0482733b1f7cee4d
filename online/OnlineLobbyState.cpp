/*
 * Builds the lobby screen from its template on entry and destroys it on exit, keeping nothing but
 * a handle in between. Without a usable template the state stays open with no screen and Screen()
 * gives null.
 */
#include "online/OnlineLobbyState.h"

#include "core/IAssetProvider.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "online/OnlineLobbyScreen.h"
#include "online/OnlineSetupPanel.h"

namespace CodeBase::Online {

OnlineLobbyState::OnlineLobbyState(Dependencies dependencies)
    : _d(std::move(dependencies))
{
}

OnlineLobbyScreen* OnlineLobbyState::Screen() const
{
    return _screen.Get();
}

void OnlineLobbyState::Enter()
{
    // Entering twice in a row leaves one screen, not two.
    Exit();
    Engine::Object* root = _d.uiRoot ? _d.uiRoot() : nullptr;
    Engine::Object* object = _d.assets.Instantiate(TemplatePath, root);
    auto* screen = object ? object->GetComponent<OnlineLobbyScreen>() : nullptr;
    if (!screen) {
        Engine::Log::Error("Online", std::string("[Online] The lobby template has no lobby screen: ") + TemplatePath);
        if (object)
            object->GetWorld().Destroy(object);
        return;
    }
    _screen = Engine::MakeHandle(screen);
    // The panel is constructed before the screen, whose own Construct shows the setup at once.
    if (OnlineSetupPanel* setup = screen->SetupPanel.Get())
        setup->Construct(_d.gate, _d.account, _d.config.UnlockAfterRaces, _d.config.PrimaryStoreUrl, _d.localization,
            _d.openUrl);
    screen->Construct({_d.startMatch, _d.home, _d.leaveMatch}, _d.localization);
}

void OnlineLobbyState::Exit()
{
    // A null handle is normal here, as Enter calls this before a screen exists.
    if (OnlineLobbyScreen* screen = _screen.Get())
        screen->GetWorld().Destroy(screen->GetObject());
    _screen.Reset();
}

} // namespace CodeBase::Online
