#pragma once

#include "ui/IUIFactory.h"

namespace CodeBase::Infrastructure {
class ICoroutineRunner;
}
namespace CodeBase::Services::Localization {
class ILocalizationService;
}
namespace CodeBase::Services::Settings {
class ISettingsService;
}
namespace CodeBase::Services::StaticData {
class IStaticDataService;
}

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
