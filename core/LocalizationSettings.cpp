#include "core/LocalizationSettings.h"

#include "engine/base/Log.h"

namespace CodeBase::Services::Localization {

LocalizationSettings::LocalizationSettings()
{
    // Languages is declared after the two languages, so it is ready only here.
    TestLanguage = Languages.All.front();
    DefaultLanguage = Languages.All.front();
}

void LocalizationSettings::NotifySettingsChanged() const
{
    _changed.Invoke();
}

void LocalizationSettings::SetTestLanguage(const Language& language)
{
    TestLanguage = language;
    Engine::Log::Info("Localization", "Settings: Update Language");
    _languageChanged.Invoke();
}

} // namespace CodeBase::Services::Localization
