#include "platform/MediatedAdsPrivacy.h"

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
    _mediation.SetHasUserConsent(_gdpr.PersonalizedAdsAllowed());
}

} // namespace CodeBase::Platform
