#include "ui/PrivacyButton.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "platform/IGdprService.h"
#include "platform/IPrivacyService.h"

namespace CodeBase::UI {

void PrivacyButton::OnButtonClick()
{
    if (!_privacy)
        return;
    bool settingsRequired = false;
    try {
        settingsRequired = _privacy->Gdpr().IsSettingsRequired();
    } catch (const std::logic_error&) {
        // The consent regime is settled before the home screen; should the
        // platform still be answering, the policy is the safe page to open.
        Engine::Log::Warning("UI", "Privacy settings asked for before the consent regime was settled");
    }
    if (settingsRequired)
        _privacy->ShowPrivacySettingsDialog(nullptr);
    else
        _privacy->OpenPrivacyPolicyUrl(nullptr);
}

} // namespace CodeBase::UI
