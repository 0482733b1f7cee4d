/*
 * Runs up to two consent steps in turn and then reports completion. The general consent comes
 * first, and the consent platform is considered only once that is accepted, now or in an earlier
 * run.
 */
#include "platform/PlatformConsentFlow.h"

#include "platform/GeneralConsent.h"
#include "platform/IGdprService.h"
#include "platform/PlatformCmp.h"
#include "platform/PrivacyFactory.h"

namespace CodeBase::Platform {

PlatformConsentFlow::PlatformConsentFlow(
    IGdprService& gdpr, PlatformCmp& cmp, PrivacyFactory& factory, Engine::IPreferenceStore& preferences)
    : _gdpr(gdpr)
    , _cmp(cmp)
    , _factory(factory)
    , _preferences(preferences)
{
}

void PlatformConsentFlow::Run(std::function<void()> onCompleted)
{
    _onCompleted = std::move(onCompleted);
    if (!GeneralConsent::IsNotAccepted(_preferences)) {
        ContinueAfterGeneralConsent();
        return;
    }
    _factory.DisplayGeneralConsentDialog([this] {
        // Stored before going on, so a later Run skips this dialog.
        GeneralConsent::Accept(_preferences);
        ContinueAfterGeneralConsent();
    });
}

void PlatformConsentFlow::ContinueAfterGeneralConsent()
{
    // Taken out of the member first, so a completion that calls Run again does not lose its new
    // callback.
    auto completed = std::move(_onCompleted);
    _onCompleted = {};
    if (_gdpr.ShouldShowConsentDialog()) {
        _cmp.DisplayGdprConsentDialog(std::move(completed));
        return;
    }
    if (completed)
        completed();
}

void PlatformConsentFlow::DisplaySettingsDialog(std::function<void()> closeCallback)
{
    _cmp.DisplayGdprSettingsDialog(std::move(closeCallback));
}

} // namespace CodeBase::Platform
