#pragma once

#include "core/CoreFwd.h"
#include "ui/IUIFactory.h"

namespace CodeBase::UI {

class UIFactory final : public IUIFactory {
public:
    UIFactory(const Services::StaticData::IStaticDataService& staticData, Infrastructure::ICoroutineRunner& runner,
        Services::Settings::ISettingsService& settingsService,
        Services::Localization::ILocalizationService& localization);

private:
    const Services::StaticData::IStaticDataService& _staticData;
    Infrastructure::ICoroutineRunner& _runner;
    Services::Settings::ISettingsService& _settingsService;
    Services::Localization::ILocalizationService& _localization;
};

} // namespace CodeBase::UI
