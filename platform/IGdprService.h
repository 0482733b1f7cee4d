#pragma once

#include "engine/base/Event.h"
#include "platform/ConsentState.h"

namespace CodeBase::Platform {

// The player's consent answers, as the ads and analytics forwarders ask for
// them. One of two regimes answers for the whole run: the game's own dialogs
// (GdprService) or the consent platform's forms (PlatformGdprService).
class IGdprService {
public:
    virtual ~IGdprService() = default;

    virtual bool IsApplicable() const = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    virtual bool PersonalizedAdsAllowed() const = 0;
    virtual bool AdTrackingEnabled() const = 0;
    virtual bool AnalyticsDataCollectionLimited() const = 0;
    virtual ConsentState AdsConsentState() const = 0;
    virtual bool IsSettingsRequired() const = 0;
    virtual void SetAdsConsentState(ConsentState state) = 0;

    Engine::Event<> AnalyticsConsentStateChanged;
    Engine::Event<> AdsConsentStateChanged;
};

} // namespace CodeBase::Platform
