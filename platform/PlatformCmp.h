#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "sdk/consent/ConsentFwd.h"

namespace CodeBase::Platform {

// The game's side of the consent-management platform: the consent
// information update and the vendor's two forms, each of which answers also
// when it fails.
class PlatformCmp {
public:
    explicit PlatformCmp(Sdk::Consent::ConsentPlatform& platform);

    // Asks for the consent information; Initialized is raised when it
    // answers, also after an error (which is logged).
    void Initialize();
    Engine::Event<> Initialized;
    // Raised whenever one of the vendor's forms has been dismissed.
    Engine::Event<> DialogFormClosed;

    // The framework applies: consent status Required or Obtained.
    bool IsIabConsentFrameworkRequired() const;
    bool ConsentRequired() const;
    bool IsSettingsRequired() const;

    // The vendor's consent form (shown only when required); closeCallback is
    // called when it is dismissed, also after an error.
    void DisplayGdprConsentDialog(std::function<void()> closeCallback);
    // The vendor's privacy-options form.
    void DisplayGdprSettingsDialog(std::function<void()> closeCallback);

private:
    Sdk::Consent::ConsentPlatform& _platform;
};

} // namespace CodeBase::Platform
