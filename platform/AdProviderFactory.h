#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/MediationSettings.h"
#include "platform/PlatformFwd.h"
#include "sdk/ads/AdsFwd.h"

namespace CodeBase::Platform {

// Makes the ad provider behind the ad policy: the mediated one the game
// uses, or the logging stand-alone one whose videos always succeed at once.
class AdProviderFactory {
public:
    AdProviderFactory(Services::Logging::ILogService& logService, const StaticData::MediationSettings& settings,
        Infrastructure::ICoroutineRunner& runner, Sdk::Ads::AdMediation& mediation);

    std::unique_ptr<IAdProvider> CreateFakeAdProvider();
    // Over the primary platform's ad units.
    std::unique_ptr<IAdProvider> CreateMediatedAdProvider();

private:
    Services::Logging::ILogService& _logService;
    const StaticData::MediationSettings& _settings;
    Infrastructure::ICoroutineRunner& _runner;
    Sdk::Ads::AdMediation& _mediation;
};

} // namespace CodeBase::Platform
