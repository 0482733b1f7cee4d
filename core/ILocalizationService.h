#pragma once

#include <string>
#include <string_view>

#include "core/IService.h"
#include "core/Language.h"
#include "core/LocalizationSettings.h"
#include "engine/base/Event.h"
#include "engine/base/Format.h"

namespace CodeBase::Services::Localization {

// Every text the player reads is a key translated at display time:
//
//     localization.Translate("race.go");            // "GO!" in English
//     localization.Translate("race.place_n", 5);    // "5th"
//
// A key reads in the current language, else in English, else as the key
// itself. Arguments fill "{0}", "{1}", ... of the text; a translation that
// does not format (an unknown placeholder, a stray brace) is logged and shown
// as it stands, never thrown.
class ILocalizationService : public Infrastructure::Services::IService {
public:
    // Loads the tables and chooses the current language from the device (or
    // the settings' test language). Raises nothing.
    virtual void Initialize() = 0;
    // Makes the language current and raises LanguageChanged. Not saved.
    virtual void ChangeLanguage(const Language& language) = 0;

    virtual const LocalizationSettings& Settings() const = 0;
    // The current language; null before Initialize.
    virtual const Language* CurrentLanguage() const = 0;
    // Raised after the current language changed; screens re-translate then.
    virtual Engine::Event<>& LanguageChanged() = 0;

    // The key is not empty and some table defines it.
    virtual bool Contains(std::string_view key) const = 0;
    virtual std::string Translate(std::string_view key) const = 0;
    // The English text, else the key.
    virtual std::string Original(std::string_view key) const = 0;

    template <typename First, typename... Rest>
    std::string Translate(std::string_view key, const First& first, const Rest&... rest) const
    {
        return Engine::Format(Translate(key), first, rest...);
    }
    template <typename First, typename... Rest>
    std::string Original(std::string_view key, const First& first, const Rest&... rest) const
    {
        return Engine::Format(Original(key), first, rest...);
    }
};

} // namespace CodeBase::Services::Localization
