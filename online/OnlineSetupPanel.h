#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/OnlineFwd.h"

namespace CodeBase::Online {

// The lobby's first panel: the search button, or why online races are not
// open to this player (not yet unlocked, switched off remotely, the app too
// old, with a button to the store page).
class OnlineSetupPanel final : public Engine::Component {
public:
    static constexpr const char* LockedKey = "online.locked";
    static constexpr const char* UnavailableKey = "online.unavailable";
    static constexpr const char* OutdatedKey = "online.outdated";

    // Authored parts.
    Engine::Handle<Engine::Button> FindButton;
    Engine::Handle<Engine::Button> UpdateButton;
    Engine::Handle<Engine::Text> StatusLabel;

    // `openUrl` opens a web address in the device's browser.
    void Construct(IOnlineGateService& gate, IAccountService& account, int unlockAfterRaces, std::string storeUrl,
        const Services::Localization::ILocalizationService& localization, std::function<bool(std::string_view)> openUrl);
    // Unlocked, then the remote switch, then the version, in this order.
    void Refresh();
    // Opens the store page: only an https address, never anything else.
    void OpenStore();

    Engine::Event<> FindRequested;

    void OnDestroy() override;

private:
    void Block(const std::string& status, bool withUpdate);
    void Allow();

    IOnlineGateService* _gate = nullptr;
    IAccountService* _account = nullptr;
    const Services::Localization::ILocalizationService* _localization = nullptr;
    std::function<bool(std::string_view)> _openUrl;
    std::string _storeUrl;
    int _unlockAfterRaces = 0;
    Engine::Subscription _find;
    Engine::Subscription _update;
};

} // namespace CodeBase::Online
