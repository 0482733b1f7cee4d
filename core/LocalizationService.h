#pragma once

#include <optional>

#include "core/CoreFwd.h"
#include "core/ILocalizationService.h"
#include "core/LocalizationTables.h"
#include "engine/assets/AssetsFwd.h"
#include "engine/device/DeviceFwd.h"

namespace CodeBase::Services::Localization {

// The game's localisation over the CSV tables.
//
// Choosing the language (Initialize):
//   - test mode: the settings' TestLanguage, and from then on every change of
//     the test language ("Service: Update Language") becomes current too;
//   - otherwise the first language of the settings whose device language is
//     the system's; plain Chinese (no script) counts as traditional Chinese;
//     a system language no language carries gives DefaultLanguage.
class LocalizationService final : public ILocalizationService {
public:
    static constexpr std::string_view FallbackLanguageCode = "en";

    // Takes the LocalizationSettings record of the static data; the tables
    // are read from `resources`, the system language from `device`. All
    // three must outlive the service.
    LocalizationService(const StaticData::IStaticDataService& staticData, const Engine::AssetDatabase& resources,
        const Engine::IDevice& device);

    void Initialize() override;
    void ChangeLanguage(const Language& language) override;

    const LocalizationSettings& Settings() const override { return _settings; }
    const Language* CurrentLanguage() const override { return _current ? &*_current : nullptr; }
    Engine::Event<>& LanguageChanged() override { return _languageChanged; }

    bool Contains(std::string_view key) const override { return _tables.Contains(key); }
    std::string Translate(std::string_view key) const override;
    std::string Original(std::string_view key) const override;
    using ILocalizationService::Original;
    using ILocalizationService::Translate;

    const LocalizationTables& Tables() const { return _tables; }

private:
    void OnTestLanguageChanged();

    const LocalizationSettings& _settings;
    const Engine::IDevice& _device;
    LocalizationTables _tables;
    std::optional<Language> _current;
    Engine::Event<> _languageChanged;
    Engine::Subscription _testLanguageSubscription;
};

} // namespace CodeBase::Services::Localization
