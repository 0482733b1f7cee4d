#pragma once

#include "core/CoreFwd.h"
#include "trials/ITrialsService.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

class TrialsService final : public ITrialsService {
public:
    TrialsService(const Services::StaticData::IStaticDataService& staticData,
        Services::PersistentProgress::IPersistentProgressService& progressService,
        Services::Localization::ILocalizationService& localization, TrialAnalytics& analytics);

    const TrialsCatalog* Catalog() const override { return _catalog; }

private:
    const TrialsCatalog* _catalog;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Services::Localization::ILocalizationService& _localization;
    TrialAnalytics& _analytics;
};

} // namespace CodeBase::Trials
