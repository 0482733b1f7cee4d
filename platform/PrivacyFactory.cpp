/*
 * Keeps the consent service and the consent flow in the same regime. The constructor stores the
 * platform's answer in a flag and both Create methods branch on it, so one factory cannot pair the
 * vendor's service with the default flow. The flow is also handed the factory itself, whose
 * Display methods pass on to the game's dialogs.
 */
#include "platform/PrivacyFactory.h"

#include "platform/DefaultConsentFlow.h"
#include "platform/GdprService.h"
#include "platform/IConsentDialogs.h"
#include "platform/PlatformCmp.h"
#include "platform/PlatformConsentFlow.h"
#include "platform/PlatformGdprService.h"

namespace CodeBase::Platform {

// The answer has to be known by now, since it is not read again; PrivacyService builds the factory
// only once the platform has announced itself.
PrivacyFactory::PrivacyFactory(PlatformCmp& cmp, IConsentDialogs& dialogs, Engine::IPreferenceStore& preferences)
    : _cmp(cmp)
    , _dialogs(dialogs)
    , _preferences(preferences)
    , _isIabConsentFrameworkRequired(cmp.IsIabConsentFrameworkRequired())
{
}

std::unique_ptr<IGdprService> PrivacyFactory::CreateGdpr()
{
    if (_isIabConsentFrameworkRequired)
        return std::make_unique<PlatformGdprService>(_cmp, _preferences);
    return std::make_unique<GdprService>(_preferences);
}

// The caller owns both objects. PrivacyService declares the service before the flow, so the flow
// is destroyed first.
std::unique_ptr<IConsentFlow> PrivacyFactory::CreateConsentFlowOf(IGdprService& gdpr)
{
    if (_isIabConsentFrameworkRequired)
        return std::make_unique<PlatformConsentFlow>(gdpr, _cmp, *this, _preferences);
    return std::make_unique<DefaultConsentFlow>(gdpr, *this, _preferences);
}

void PrivacyFactory::DisplayGdprConsentDialog(IGdprService& gdpr, std::function<void()> closeCallback)
{
    _dialogs.ShowGdprConsent(gdpr, std::move(closeCallback));
}

void PrivacyFactory::DisplayGeneralConsentDialog(std::function<void()> closeCallback)
{
    _dialogs.ShowGeneralConsent(std::move(closeCallback));
}

void PrivacyFactory::DisplayPrivacySettingsDialog(IGdprService& gdpr, std::function<void()> closeCallback)
{
    _dialogs.ShowPrivacySettings(gdpr, std::move(closeCallback));
}

} // namespace CodeBase::Platform
