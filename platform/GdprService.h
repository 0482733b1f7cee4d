#pragma once

#include <string_view>

#include "engine/prefs/PrefsFwd.h"
#include "platform/IGdprService.h"

namespace CodeBase::Platform {

// The game's own regime: the ads consent the player gave in the game's
// dialog, stored as the integer "gdpr_ads_25" (a ConsentState) and flushed
// when written. The advertising identifier's tracking counts as enabled.
class GdprService final : public IGdprService {
public:
    static constexpr std::string_view AdsConsentKey = "gdpr_ads_25";

    explicit GdprService(Engine::IPreferenceStore& preferences);

    bool IsApplicable() const override { return true; }
    bool ShouldShowConsentDialog() const override { return AdsConsentState() == ConsentState::Unknown; }
    bool PersonalizedAdsAllowed() const override;
    bool AdTrackingEnabled() const override { return true; }
    bool AnalyticsDataCollectionLimited() const override { return AdsConsentState() != ConsentState::Yes; }
    ConsentState AdsConsentState() const override;
    bool IsSettingsRequired() const override { return true; }
    // Stores the answer, then raises AdsConsentStateChanged, then
    // AnalyticsConsentStateChanged.
    void SetAdsConsentState(ConsentState state) override;

private:
    Engine::IPreferenceStore& _preferences;
};

} // namespace CodeBase::Platform
