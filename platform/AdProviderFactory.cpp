/*
 * Passes the services it holds by reference on to each new provider, so those services must
 * outlive the factory.
 */
#include "platform/AdProviderFactory.h"

#include "platform/FakeAdProvider.h"
#include "platform/MediatedAdProvider.h"

namespace CodeBase::Platform {

AdProviderFactory::AdProviderFactory(Services::Logging::ILogService& logService,
    const StaticData::MediationSettings& settings, Infrastructure::ICoroutineRunner& runner,
    Sdk::Ads::AdMediation& mediation)
    : _logService(logService)
    , _settings(settings)
    , _runner(runner)
    , _mediation(mediation)
{
}

std::unique_ptr<IAdProvider> AdProviderFactory::CreateFakeAdProvider()
{
    return std::make_unique<FakeAdProvider>(_logService);
}

std::unique_ptr<IAdProvider> AdProviderFactory::CreateMediatedAdProvider()
{
    // The ad units are asked for at each call, not once when the factory is built.
    return std::make_unique<MediatedAdProvider>(_logService, _settings.AdUnits(), _runner, _mediation);
}

} // namespace CodeBase::Platform
