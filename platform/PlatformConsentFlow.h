#pragma once

#include "engine/prefs/PrefsFwd.h"
#include "platform/IConsentFlow.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// The consent platform's regime: the general consent dialog while it is not
// accepted, then the vendor's consent form when the platform requires it.
class PlatformConsentFlow final : public IConsentFlow {
public:
    PlatformConsentFlow(
        IGdprService& gdpr, PlatformCmp& cmp, PrivacyFactory& factory, Engine::IPreferenceStore& preferences);

    void Run(std::function<void()> onCompleted) override;
    void DisplaySettingsDialog(std::function<void()> closeCallback) override;

private:
    void ContinueAfterGeneralConsent();

    IGdprService& _gdpr;
    PlatformCmp& _cmp;
    PrivacyFactory& _factory;
    Engine::IPreferenceStore& _preferences;
    std::function<void()> _onCompleted;
};

} // namespace CodeBase::Platform
