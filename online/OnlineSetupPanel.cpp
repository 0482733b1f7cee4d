/*
 * Switches the lobby's first panel between offering a search and showing why there is none, and
 * passes its clicks on. Construct wires both buttons and must run first, as Refresh does nothing
 * without its services. Refresh does not watch those services, so it has to be called again
 * whenever one of their answers may have changed. A find click only raises FindRequested; an
 * update click goes to OpenStore.
 */
#include "online/OnlineSetupPanel.h"

#include "core/ILocalizationService.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "online/IAccountService.h"
#include "online/IOnlineGateService.h"

namespace CodeBase::Online {

// The gate, the account and the localization are kept as pointers, so they must stay alive as long
// as the panel uses them.
void OnlineSetupPanel::Construct(IOnlineGateService& gate, IAccountService& account, int unlockAfterRaces,
    std::string storeUrl, const Services::Localization::ILocalizationService& localization,
    std::function<bool(std::string_view)> openUrl)
{
    _gate = &gate;
    _account = &account;
    _unlockAfterRaces = unlockAfterRaces;
    _storeUrl = std::move(storeUrl);
    _localization = &localization;
    _openUrl = std::move(openUrl);
    // Old click handlers go first, so a second Construct leaves none behind even when a button
    // handle is now empty.
    _find.Reset();
    _update.Reset();
    if (Engine::Button* find = FindButton.Get())
        _find = find->OnClick().Subscribe([this] { FindRequested.Invoke(); });
    if (Engine::Button* update = UpdateButton.Get())
        _update = update->OnClick().Subscribe([this] { OpenStore(); });
}

void OnlineSetupPanel::OnDestroy()
{
    // Both handlers capture this and must not be called once the component is gone.
    _find.Reset();
    _update.Reset();
}

void OnlineSetupPanel::Refresh()
{
    if (!_gate || !_account || !_localization)
        return;
    // The first failing test decides: a locked account on an outdated app gets the locked text and
    // no update button.
    if (!_account->Unlocked())
        Block(_localization->Translate(LockedKey, _unlockAfterRaces), false);
    else if (!_gate->RemoteEnabled())
        Block(_localization->Translate(UnavailableKey), false);
    else if (_gate->OnlineSupported())
        Allow();
    else
        Block(_localization->Translate(OutdatedKey), true);
}

void OnlineSetupPanel::Block(const std::string& status, bool withUpdate)
{
    if (Engine::Button* find = FindButton.Get())
        find->GetObject()->SetActive(false);
    if (Engine::Text* label = StatusLabel.Get()) {
        label->GetObject()->SetActive(true);
        label->SetText(status);
    }
    if (Engine::Button* update = UpdateButton.Get())
        update->GetObject()->SetActive(withUpdate);
}

void OnlineSetupPanel::Allow()
{
    if (Engine::Button* find = FindButton.Get())
        find->GetObject()->SetActive(true);
    if (Engine::Text* label = StatusLabel.Get())
        label->GetObject()->SetActive(false);
    if (Engine::Button* update = UpdateButton.Get())
        update->GetObject()->SetActive(false);
}

void OnlineSetupPanel::OpenStore()
{
    if (_storeUrl.empty())
        return;
    // The address is configuration, but it still reaches a browser: nothing
    // but a plain https address goes there.
    const bool https = _storeUrl.rfind("https://", 0) == 0
        && _storeUrl.find_first_of(" \t\r\n\"'`\\") == std::string::npos;
    // The prefix must stand at position 0, so a leading blank or plain http fails. The warning
    // leaves the address out of the log.
    if (!https) {
        Engine::Log::Warning("Online", "[Online] The store address is not an https address; not opened");
        return;
    }
    if (_openUrl)
        _openUrl(_storeUrl);
}

} // namespace CodeBase::Online
