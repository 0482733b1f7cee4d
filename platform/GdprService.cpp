#include "platform/GdprService.h"

#include "engine/prefs/IPreferenceStore.h"

namespace CodeBase::Platform {

GdprService::GdprService(Engine::IPreferenceStore& preferences)
    : _preferences(preferences)
{
}

bool GdprService::PersonalizedAdsAllowed() const
{
    return AdTrackingEnabled() && AdsConsentState() == ConsentState::Yes;
}

ConsentState GdprService::AdsConsentState() const
{
    // Only the two answers a dialog can give count; anything else stored
    // (a damaged value) reads as not yet asked, so the player is asked again.
    switch (_preferences.GetInt(AdsConsentKey, 0)) {
    case 1: return ConsentState::Yes;
    case 2: return ConsentState::No;
    default: return ConsentState::Unknown;
    }
}

void GdprService::SetAdsConsentState(ConsentState state)
{
    _preferences.SetInt(AdsConsentKey, static_cast<int>(state));
    // The player's answer is flushed at once, so a crash or a killed app
    // never asks again nor forgets a withdrawn consent.
    _preferences.Flush();
    AdsConsentStateChanged.Invoke();
    AnalyticsConsentStateChanged.Invoke();
}

} // namespace CodeBase::Platform
