#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/Language.h"
#include "engine/device/SystemLanguage.h"

namespace CodeBase::Services::Localization {

// The languages the game offers. A new database holds the game's 13, in this
// order, all selected, each with the device language of the same name:
// English "en", Portuguese "pt", Spanish "es", French "fr", German "de",
// Italian "it", Russian "ru", Polish "pl", Turkish "tr", Chinese Trad "zh-tw",
// Chinese Simpl "zh-cn", Japanese "ja", Korean "ko".
class LanguageDatabase {
public:
    LanguageDatabase();

    std::vector<Language> All;
    std::function<void()> Changed;

    // Whether any language (selected or not) is picked by that device language.
    bool Contains(Engine::SystemLanguage systemLanguage) const;
    // The first language of All picked by that device language, or null.
    const Language* ForSystemLanguage(Engine::SystemLanguage systemLanguage) const;
    // The first language of All with that code, or null.
    const Language* ForCode(std::string_view code) const;
    // The selected languages, in order.
    std::vector<Language> Active() const;

    void SelectAllModels();
    void DeselectAllModels();
    // Every language reports its Select/Deselect to the callback.
    void SetChangedCallback(const std::function<void()>& callback);

    // The 13 languages of a new database.
    static std::vector<Language> DefaultLanguages();
};

} // namespace CodeBase::Services::Localization
