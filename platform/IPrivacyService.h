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
    // Opens the privacy policy in the browser; closeCallback is not called.
    virtual void OpenPrivacyPolicyUrl(std::function<void()> closeCallback) = 0;
    virtual void ShowPrivacySettingsDialog(std::function<void()> closeCallback) = 0;

    Engine::Event<> Initialized;
};

} // namespace CodeBase::Platform
