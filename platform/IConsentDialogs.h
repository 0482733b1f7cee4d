#pragma once

#include <functional>

#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// The game's own consent dialogs: all three in the game's own regime, the
// general consent also where the consent platform's forms ask the rest. A
// dialog that asks about ads stores the player's answer through the GDPR
// service before it closes; every dialog calls `closed` when it is gone.
// On screen: UI::PrivacyDialogs; by script: ScriptedConsentDialogs.
class IConsentDialogs {
public:
    virtual ~IConsentDialogs() = default;
    virtual void ShowGdprConsent(IGdprService& gdpr, std::function<void()> closed) = 0;
    virtual void ShowGeneralConsent(std::function<void()> closed) = 0;
    virtual void ShowPrivacySettings(IGdprService& gdpr, std::function<void()> closed) = 0;
};

} // namespace CodeBase::Platform
