/*
 * Keeps one current language and answers a key in three steps: the current language, then English,
 * then the key itself. Initialize has to run before texts are read, since it fills the tables and
 * picks the language; it raises no event. Later changes store the language first and raise the
 * event afterwards, so a listener that reads the service already gets the new one.
 */
#include "core/LocalizationService.h"

#include "core/IStaticDataService.h"
#include "engine/base/Log.h"
#include "engine/device/IDevice.h"

namespace CodeBase::Services::Localization {

LocalizationService::LocalizationService(const StaticData::IStaticDataService& staticData,
    const Engine::AssetDatabase& resources, const Engine::IDevice& device)
    : _settings(staticData.LocalizationSettings())
    , _device(device)
    , _tables(resources)
{
}

void LocalizationService::Initialize()
{
    _tables.Load();

    if (_settings.TestMode) {
        _current = _settings.TestLanguage;
        _testLanguageSubscription = _settings.LanguageChanged().Subscribe([this] { OnTestLanguageChanged(); });
        return;
    }

    Engine::SystemLanguage system = _device.SystemLanguage();
    if (system == Engine::SystemLanguage::Chinese)
        system = Engine::SystemLanguage::ChineseTraditional;
    const Language* matching = _settings.Languages.ForSystemLanguage(system);
    _current = matching ? *matching : _settings.DefaultLanguage;
}

void LocalizationService::OnTestLanguageChanged()
{
    Engine::Log::Info("Localization", "Service: Update Language");
    _current = _settings.TestLanguage;
    _languageChanged.Invoke();
}

void LocalizationService::ChangeLanguage(const Language& language)
{
    _current = language;
    _languageChanged.Invoke();
}

std::string LocalizationService::Translate(std::string_view key) const
{
    // Until Initialize picks a language the lookup goes straight to English. An empty cell falls
    // through too, because the tables store no empty texts.
    if (_current) {
        if (const std::string* text = _tables.Find(key, _current->Code))
            return *text;
    }
    return Original(key);
}

std::string LocalizationService::Original(std::string_view key) const
{
    if (const std::string* text = _tables.Find(key, FallbackLanguageCode))
        return *text;
    return std::string(key);
}

} // namespace CodeBase::Services::Localization
