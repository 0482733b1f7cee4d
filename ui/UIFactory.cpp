#include "ui/UIFactory.h"

namespace CodeBase::UI {

UIFactory::UIFactory(const Services::StaticData::IStaticDataService& staticData,
    Infrastructure::ICoroutineRunner& runner, Services::Settings::ISettingsService& settingsService,
    Services::Localization::ILocalizationService& localization)
    : _staticData(staticData)
    , _runner(runner)
    , _settingsService(settingsService)
    , _localization(localization)
{
}

} // namespace CodeBase::UI
