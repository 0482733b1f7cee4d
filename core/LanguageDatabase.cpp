/*
 * Holds the language list and answers lookups on it by linear search in list order, so the first
 * match wins. Lookups return pointers into All, while Active returns copies.
 */
#include "core/LanguageDatabase.h"

#include <algorithm>

namespace CodeBase::Services::Localization {

using Engine::SystemLanguage;

LanguageDatabase::LanguageDatabase()
    : All(DefaultLanguages())
{
}

std::vector<Language> LanguageDatabase::DefaultLanguages()
{
    // Entries leave out the selected argument, so the constructor's default makes them all active.
    return {
        {"English", "en", SystemLanguage::English},
        {"Portuguese", "pt", SystemLanguage::Portuguese},
        {"Spanish", "es", SystemLanguage::Spanish},
        {"French", "fr", SystemLanguage::French},
        {"German", "de", SystemLanguage::German},
        {"Italian", "it", SystemLanguage::Italian},
        {"Russian", "ru", SystemLanguage::Russian},
        {"Polish", "pl", SystemLanguage::Polish},
        {"Turkish", "tr", SystemLanguage::Turkish},
        {"Chinese Trad", "zh-tw", SystemLanguage::ChineseTraditional},
        {"Chinese Simpl", "zh-cn", SystemLanguage::ChineseSimplified},
        {"Japanese", "ja", SystemLanguage::Japanese},
        {"Korean", "ko", SystemLanguage::Korean},
    };
}

bool LanguageDatabase::Contains(SystemLanguage systemLanguage) const
{
    return ForSystemLanguage(systemLanguage) != nullptr;
}

const Language* LanguageDatabase::ForSystemLanguage(SystemLanguage systemLanguage) const
{
    const auto found = std::find_if(
        All.begin(), All.end(), [systemLanguage](const Language& l) { return l.SystemLanguage == systemLanguage; });
    // The pointer refers to an element of All and is valid only until that vector is resized or
    // replaced. A device language without an entry gives null, so callers need a fallback.
    return found == All.end() ? nullptr : &*found;
}

const Language* LanguageDatabase::ForCode(std::string_view code) const
{
    const auto found = std::find_if(All.begin(), All.end(), [code](const Language& l) { return l.Code == code; });
    return found == All.end() ? nullptr : &*found;
}

std::vector<Language> LanguageDatabase::Active() const
{
    std::vector<Language> active;
    // These are copies with their callbacks: calling Deselect on one still notifies, but leaves
    // the entry in All selected.
    std::copy_if(All.begin(), All.end(), std::back_inserter(active), [](const Language& l) { return l.Selected; });
    return active;
}

void LanguageDatabase::SelectAllModels()
{
    // The callback runs once per language, 13 times for a new list, and during the earlier calls
    // later entries still have their old state.
    for (Language& language : All)
        language.Select();
}

void LanguageDatabase::DeselectAllModels()
{
    for (Language& language : All)
        language.Deselect();
}

void LanguageDatabase::SetChangedCallback(const std::function<void()>& callback)
{
    // Each language stores its own copy of the callback, so entries added to All afterwards have
    // none until this is called again.
    for (Language& language : All)
        language.SetChangedCallback(callback);
}

} // namespace CodeBase::Services::Localization
