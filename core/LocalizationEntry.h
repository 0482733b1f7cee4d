#pragma once

#include <string>
#include <vector>

#include "core/Language.h"
#include "core/LocalizationTranslation.h"

namespace CodeBase::Services::Localization {

// An authored text with its own translations, for the few labels (the consent
// dialogs) that do not go through the tables.
class LocalizationEntry {
public:
    std::string Key;
    std::vector<LocalizationTranslation> Translations;

    // A new entry with one empty translation per language, in that order.
    static LocalizationEntry Create(std::string key, const std::vector<Language>& languages);

    // The first translation with that language's code; "" when there is none.
    std::string GetTranslationFor(const Language& language) const;
    // Sets that translation's text. Without one for the language it logs
    // "There is no translation for the selected language: <Name (code)>" and
    // changes nothing.
    void SetTranslationFor(const Language& language, std::string text);

private:
    LocalizationTranslation* Find(const Language& language);
    const LocalizationTranslation* Find(const Language& language) const;
};

} // namespace CodeBase::Services::Localization
