/*
 * Builds an authored text's list of translations and reads or writes them by language code alone,
 * so a language object with another name but the same code reaches the same text. The getter and
 * the setter share one search from the front, so if two translations had the same code, the second
 * would not be reached.
 */
#include "core/LocalizationEntry.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace CodeBase::Services::Localization {

LocalizationEntry LocalizationEntry::Create(std::string key, const std::vector<Language>& languages)
{
    LocalizationEntry entry;
    entry.Key = std::move(key);
    for (const Language& language : languages)
        entry.Translations.push_back({std::string(), language});
    return entry;
}

const LocalizationTranslation* LocalizationEntry::Find(const Language& language) const
{
    const auto found = std::find_if(Translations.begin(), Translations.end(),
        [&language](const LocalizationTranslation& t) { return t.LanguageCode() == language.Code; });
    return found == Translations.end() ? nullptr : &*found;
}

LocalizationTranslation* LocalizationEntry::Find(const Language& language)
{
    // as_const selects the const overload; without it this call would recurse into itself. The
    // cast is defined because the entry is not const here.
    return const_cast<LocalizationTranslation*>(std::as_const(*this).Find(language));
}

std::string LocalizationEntry::GetTranslationFor(const Language& language) const
{
    const LocalizationTranslation* translation = Find(language);
    return translation ? translation->Text : std::string();
}

void LocalizationEntry::SetTranslationFor(const Language& language, std::string text)
{
    LocalizationTranslation* translation = Find(language);
    if (!translation) {
        Engine::Log::Warning(
            "Localization", "There is no translation for the selected language: " + language.ToString());
        return;
    }
    translation->Text = std::move(text);
}

} // namespace CodeBase::Services::Localization
