#pragma once

#include "engine/base/Event.h"
#include "platform/PlatformFwd.h"
#include "sdk/ads/AdsFwd.h"

namespace CodeBase::Platform {

// Forwards the personalised-ads consent to the ad-mediation service, now and
// on every change of the ads answer. Built by the privacy start-up step
// before the mediation service is started, so the flag is set first.
class MediatedAdsPrivacy {
public:
    MediatedAdsPrivacy(IGdprService& gdpr, Sdk::Ads::AdMediation& mediation);
    void Initialize();

private:
    void Apply();

    IGdprService& _gdpr;
    Sdk::Ads::AdMediation& _mediation;
    Engine::Subscription _changed;
};

} // namespace CodeBase::Platform
