/*
 * Copies the personalized-ads answer into the mediation service's consent flag, reading it afresh
 * on each change. When the regime does not apply, Initialize neither sets the flag nor subscribes,
 * so later changes are not forwarded either.
 */
#include "platform/MediatedAdsPrivacy.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/IGdprService.h"
#include "sdk/ads/AdMediation.h"

namespace CodeBase::Platform {

MediatedAdsPrivacy::MediatedAdsPrivacy(IGdprService& gdpr, Sdk::Ads::AdMediation& mediation)
    : _gdpr(gdpr)
    , _mediation(mediation)
{
}

void MediatedAdsPrivacy::Initialize()
{
    if (!_gdpr.IsApplicable())
        return;
    Apply();
    _changed = _gdpr.AdsConsentStateChanged.Subscribe([this] { Apply(); });
}

void MediatedAdsPrivacy::Apply()
{
    const bool allowed = _gdpr.PersonalizedAdsAllowed();
    _mediation.SetHasUserConsent(allowed);
    Engine::Log::Info("Ads", std::string("Ads Consent State. personalizedAdsAllowed = ") + (allowed ? "True" : "False"));
}

} // namespace CodeBase::Platform
