#pragma once

// A localisation over the game's own text tables (the data folder), with the
// language switched by code: screens tests translate real keys without the
// static data and device a full LocalizationService needs.

#include <string>
#include <string_view>

#include "core/ILocalizationService.h"
#include "core/LocalizationTables.h"
#include "engine/assets/AssetDatabase.h"

namespace CodeBase::UI::Testing {

class TableLocalization final : public Services::Localization::ILocalizationService {
public:
    explicit TableLocalization(const Engine::AssetDatabase& data)
        : _tables(data)
    {
        _tables.Load();
        _language.Code = "en";
        _language.Name = "English";
    }

    // Makes `code` current and raises LanguageChanged.
    void Use(std::string code)
    {
        _language.Code = std::move(code);
        _languageChanged();
    }

    void Initialize() override { }
    void ChangeLanguage(const Services::Localization::Language& language) override
    {
        _language = language;
        _languageChanged();
    }
    const Services::Localization::LocalizationSettings& Settings() const override { return _settings; }
    const Services::Localization::Language* CurrentLanguage() const override { return &_language; }
    Engine::Event<>& LanguageChanged() override { return _languageChanged; }
    bool Contains(std::string_view key) const override { return _tables.Contains(key); }
    std::string Translate(std::string_view key) const override
    {
        if (const std::string* text = _tables.Find(key, _language.Code))
            return *text;
        return Original(key);
    }
    std::string Original(std::string_view key) const override
    {
        const std::string* text = _tables.Find(key, "en");
        return text ? *text : std::string(key);
    }
    using ILocalizationService::Original;
    using ILocalizationService::Translate;

private:
    Services::Localization::LocalizationTables _tables;
    Services::Localization::LocalizationSettings _settings;
    Services::Localization::Language _language;
    Engine::Event<> _languageChanged;
};

} // namespace CodeBase::UI::Testing
