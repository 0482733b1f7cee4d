#include "trials/TrialsService.h"

#include "core/IStaticDataService.h"

namespace CodeBase::Trials {

TrialsService::TrialsService(const Services::StaticData::IStaticDataService& staticData,
    Services::PersistentProgress::IPersistentProgressService& progressService,
    Services::Localization::ILocalizationService& localization, TrialAnalytics& analytics)
    : _catalog(staticData.TrialsCatalog())
    , _progressService(progressService)
    , _localization(localization)
    , _analytics(analytics)
{
}

} // namespace CodeBase::Trials
