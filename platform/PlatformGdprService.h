#pragma once

#include "engine/base/Event.h"
#include "engine/prefs/PrefsFwd.h"
#include "platform/IGdprService.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Platform {

// The consent platform's regime (TCF v2): the vendor's forms decide, and
// analytics consent is read from the purpose strings it keeps in the
// preferences. Personalised ads and ad tracking stay off.
class PlatformGdprService final : public IGdprService {
public:
    // Raises AnalyticsConsentStateChanged each time a vendor form closes.
    PlatformGdprService(PlatformCmp& cmp, const Engine::IPreferenceStore& preferences);

    bool IsApplicable() const override { return true; }
    bool ShouldShowConsentDialog() const override;
    bool PersonalizedAdsAllowed() const override { return false; }
    bool AdTrackingEnabled() const override { return false; }
    bool AnalyticsDataCollectionLimited() const override;
    ConsentState AdsConsentState() const override { return ConsentState::Unknown; }
    bool IsSettingsRequired() const override;
    void SetAdsConsentState(ConsentState) override { }

private:
    PlatformCmp& _cmp;
    const Engine::IPreferenceStore& _preferences;
    Engine::Subscription _formClosed;
};

} // namespace CodeBase::Platform
