#pragma once

#include <functional>
#include <memory>

#include "engine/prefs/PrefsFwd.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// Fixes the consent regime for the run, from the consent status read once
// when the factory is built, and makes that regime's GDPR service and flow.
class PrivacyFactory {
public:
    PrivacyFactory(PlatformCmp& cmp, IConsentDialogs& dialogs, Engine::IPreferenceStore& preferences);

    bool IsIabConsentFrameworkRequired() const { return _isIabConsentFrameworkRequired; }

    std::unique_ptr<IGdprService> CreateGdpr();
    std::unique_ptr<IConsentFlow> CreateConsentFlowOf(IGdprService& gdpr);

    // The game's own dialogs.
    void DisplayGdprConsentDialog(IGdprService& gdpr, std::function<void()> closeCallback);
    void DisplayGeneralConsentDialog(std::function<void()> closeCallback);
    void DisplayPrivacySettingsDialog(IGdprService& gdpr, std::function<void()> closeCallback);

private:
    PlatformCmp& _cmp;
    IConsentDialogs& _dialogs;
    Engine::IPreferenceStore& _preferences;
    bool _isIabConsentFrameworkRequired;
};

} // namespace CodeBase::Platform
