/*
 * Answers consent questions from the consent platform's current status and the stored preferences.
 * Each closed form is passed on as an analytics-consent change, even if the player altered
 * nothing, so listeners should read the answer again.
 */
#include "platform/PlatformGdprService.h"

#include "platform/GdprAnalyticsFromCmp.h"
#include "platform/PlatformCmp.h"

namespace CodeBase::Platform {

PlatformGdprService::PlatformGdprService(PlatformCmp& cmp, const Engine::IPreferenceStore& preferences)
    : _cmp(cmp)
    , _preferences(preferences)
{
    _formClosed = _cmp.DialogFormClosed.Subscribe([this] { AnalyticsConsentStateChanged.Invoke(); });
}

bool PlatformGdprService::ShouldShowConsentDialog() const
{
    return _cmp.ConsentRequired();
}

bool PlatformGdprService::AnalyticsDataCollectionLimited() const
{
    return !GdprAnalyticsFromCmp::HasConsent(_preferences, false);
}

bool PlatformGdprService::IsSettingsRequired() const
{
    return _cmp.IsSettingsRequired();
}

} // namespace CodeBase::Platform
