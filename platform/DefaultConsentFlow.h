#pragma once

#include "engine/prefs/PrefsFwd.h"
#include "platform/IConsentFlow.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// The game's own regime: the GDPR dialog while no ads answer is stored
// (closing it also accepts the general consent), else the general consent
// dialog while that is not accepted, else nothing.
class DefaultConsentFlow final : public IConsentFlow {
public:
    DefaultConsentFlow(IGdprService& gdpr, PrivacyFactory& factory, Engine::IPreferenceStore& preferences);

    void Run(std::function<void()> onCompleted) override;
    void DisplaySettingsDialog(std::function<void()> closeCallback) override;

private:
    IGdprService& _gdpr;
    PrivacyFactory& _factory;
    Engine::IPreferenceStore& _preferences;
};

} // namespace CodeBase::Platform
