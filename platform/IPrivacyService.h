#pragma once

#include <functional>

#include "core/IService.h"
#include "engine/base/Event.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// The privacy entry point: settles the consent regime at start-up and opens
// the privacy settings later.
class IPrivacyService : public Infrastructure::Services::IService {
public:
    // Both exist once Initialized has been raised; reading them earlier
    // throws std::logic_error.
    virtual IGdprService& Gdpr() = 0;
    virtual IConsentFlow& ConsentFlow() = 0;
    // False only when the general consent was given and the regime needs no
    // consent dialog.
    virtual bool IsConsentFlowRequired() const = 0;
    // Asks the consent platform for the consent information; when it answers
    // (also with an error) the regime is fixed and Initialized is raised.
    virtual void Initialize() = 0;
    // Opens the privacy policy (an https page) in the browser, then calls
    // closeCallback (when given) at once, whether or not a browser opened.
    virtual void OpenPrivacyPolicyUrl(std::function<void()> closeCallback) = 0;
    // The privacy settings of the regime: the game's own dialog, or the
    // consent platform's privacy-options form; closeCallback when it closes.
    virtual void ShowPrivacySettingsDialog(std::function<void()> closeCallback) = 0;

    Engine::Event<> Initialized;
};

} // namespace CodeBase::Platform
