#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/OnlineConfig.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "online/OnlineFwd.h"
#include "online/OnlineLobbyScreen.h"
#include "ui/IScreenState.h"

namespace CodeBase::Online {

// The online lobby as a screen of the screen-state manager: entering it
// builds the lobby screen from its template ("UI/Screen/OnlineLobbyScreen")
// under the UI root; leaving it destroys the screen.
class OnlineLobbyState final : public UI::IScreenState {
public:
    static constexpr const char* TemplatePath = "UI/Screen/OnlineLobbyScreen";

    struct Dependencies {
        Infrastructure::AssetManagement::IAssetProvider& assets;
        IOnlineGateService& gate;
        IAccountService& account;
        const StaticData::OnlineConfig& config;
        Services::Localization::ILocalizationService& localization;
        std::function<Engine::Object*()> uiRoot;
        std::function<bool(std::string_view)> openUrl;
        // The lobby's actions (see OnlineLobbyScreen::Actions).
        std::function<void()> startMatch;
        std::function<void()> home;
        std::function<void()> leaveMatch;
    };

    explicit OnlineLobbyState(Dependencies dependencies);

    void Enter() override;
    void Exit() override;
    // The open screen, or null.
    OnlineLobbyScreen* Screen() const;

private:
    Dependencies _d;
    Engine::Handle<OnlineLobbyScreen> _screen;
};

} // namespace CodeBase::Online
