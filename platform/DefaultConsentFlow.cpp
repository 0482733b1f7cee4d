/*
 * Picks at most one dialog per run and reports completion once it has closed, or at once when none
 * is due.
 */
#include "platform/DefaultConsentFlow.h"

#include "platform/GeneralConsent.h"
#include "platform/IGdprService.h"
#include "platform/PrivacyFactory.h"

namespace CodeBase::Platform {

DefaultConsentFlow::DefaultConsentFlow(
    IGdprService& gdpr, PrivacyFactory& factory, Engine::IPreferenceStore& preferences)
    : _gdpr(gdpr)
    , _factory(factory)
    , _preferences(preferences)
{
}

void DefaultConsentFlow::Run(std::function<void()> onCompleted)
{
    // Holds its own copy of onCompleted, since a dialog may close after Run has returned. It also
    // captures this, so the flow must outlive an open dialog. The acceptance is stored before
    // onCompleted runs, so code called from there already finds it.
    auto acceptThenComplete = [this, onCompleted] {
        GeneralConsent::Accept(_preferences);
        if (onCompleted)
            onCompleted();
    };
    if (_gdpr.ShouldShowConsentDialog()) {
        _factory.DisplayGdprConsentDialog(_gdpr, acceptThenComplete);
        return;
    }
    if (GeneralConsent::IsNotAccepted(_preferences)) {
        _factory.DisplayGeneralConsentDialog(acceptThenComplete);
        return;
    }
    if (onCompleted)
        onCompleted();
}

void DefaultConsentFlow::DisplaySettingsDialog(std::function<void()> closeCallback)
{
    _factory.DisplayPrivacySettingsDialog(_gdpr, std::move(closeCallback));
}

} // namespace CodeBase::Platform
