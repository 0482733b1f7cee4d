#pragma once

#include <string_view>

namespace Engine {

// The language the player's system is set to, as the game chooses its text
// language from it. Each value has a short code (LanguageCode) that follows
// BCP 47: "en", "ru", "zh-Hans", "zh-Hant", ...
enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    // Chinese with no script or region. Locale parsing never yields it (a bare
    // "zh" counts as traditional); it exists for authored data that names it.
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian, // Serbian, Croatian and Bosnian
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The BCP 47 code: "en", "zh-Hans", "zh-Hant", "zh" (plain Chinese); "" for Unknown.
std::string_view LanguageCode(SystemLanguage language);
// The English name: "English", "Chinese (Simplified)"; "Unknown" for Unknown.
std::string_view LanguageName(SystemLanguage language);

// The language of a POSIX locale name (language[_TERRITORY][.codeset][@modifier],
// e.g. "ru_RU.UTF-8") or a BCP 47 tag ("zh-Hant-HK"), case-insensitive.
// "C" and "POSIX" are English. Chinese: script Hans or region CN, SG or MY is
// simplified; script Hant, region TW, HK or MO, or no script and no region is
// traditional. An empty or unrecognised name gives Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The language the environment asks for: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG (the POSIX order), English when none is set.
// lookup(name) returns the variable's value or nullptr; by default getenv.
using EnvironmentLookup = const char* (*)(const char* name);
SystemLanguage LanguageFromEnvironment(EnvironmentLookup lookup = nullptr);

} // namespace Engine
