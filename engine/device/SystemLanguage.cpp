/*
 * Turns locale names into language values, and language values back into codes and English names.
 * Both directions read the same table; a second table adds further subtags for some languages, and
 * Chinese is settled by script and region instead. The environment query only picks which
 * variable's text to use and passes it through the same locale parser.
 */
#include "engine/device/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

struct LanguageEntry {
    SystemLanguage language;
    std::string_view code;
    std::string_view name;
};

// The Unknown row has to stay first, because Entry falls back on Languages[0]. The order of the
// other rows is free, since lookups scan the table. Two-letter codes must be lower case here: the
// parser compares them with lowercased input.
constexpr std::array Languages{
    LanguageEntry{SystemLanguage::Unknown, "", "Unknown"},
    LanguageEntry{SystemLanguage::Afrikaans, "af", "Afrikaans"},
    LanguageEntry{SystemLanguage::Arabic, "ar", "Arabic"},
    LanguageEntry{SystemLanguage::Basque, "eu", "Basque"},
    LanguageEntry{SystemLanguage::Belarusian, "be", "Belarusian"},
    LanguageEntry{SystemLanguage::Bulgarian, "bg", "Bulgarian"},
    LanguageEntry{SystemLanguage::Catalan, "ca", "Catalan"},
    LanguageEntry{SystemLanguage::Chinese, "zh", "Chinese"},
    LanguageEntry{SystemLanguage::ChineseSimplified, "zh-Hans", "Chinese (Simplified)"},
    LanguageEntry{SystemLanguage::ChineseTraditional, "zh-Hant", "Chinese (Traditional)"},
    LanguageEntry{SystemLanguage::Czech, "cs", "Czech"},
    LanguageEntry{SystemLanguage::Danish, "da", "Danish"},
    LanguageEntry{SystemLanguage::Dutch, "nl", "Dutch"},
    LanguageEntry{SystemLanguage::English, "en", "English"},
    LanguageEntry{SystemLanguage::Estonian, "et", "Estonian"},
    LanguageEntry{SystemLanguage::Faroese, "fo", "Faroese"},
    LanguageEntry{SystemLanguage::Finnish, "fi", "Finnish"},
    LanguageEntry{SystemLanguage::French, "fr", "French"},
    LanguageEntry{SystemLanguage::German, "de", "German"},
    LanguageEntry{SystemLanguage::Greek, "el", "Greek"},
    LanguageEntry{SystemLanguage::Hebrew, "he", "Hebrew"},
    LanguageEntry{SystemLanguage::Hindi, "hi", "Hindi"},
    LanguageEntry{SystemLanguage::Hungarian, "hu", "Hungarian"},
    LanguageEntry{SystemLanguage::Icelandic, "is", "Icelandic"},
    LanguageEntry{SystemLanguage::Indonesian, "id", "Indonesian"},
    LanguageEntry{SystemLanguage::Italian, "it", "Italian"},
    LanguageEntry{SystemLanguage::Japanese, "ja", "Japanese"},
    LanguageEntry{SystemLanguage::Korean, "ko", "Korean"},
    LanguageEntry{SystemLanguage::Latvian, "lv", "Latvian"},
    LanguageEntry{SystemLanguage::Lithuanian, "lt", "Lithuanian"},
    LanguageEntry{SystemLanguage::Norwegian, "no", "Norwegian"},
    LanguageEntry{SystemLanguage::Polish, "pl", "Polish"},
    LanguageEntry{SystemLanguage::Portuguese, "pt", "Portuguese"},
    LanguageEntry{SystemLanguage::Romanian, "ro", "Romanian"},
    LanguageEntry{SystemLanguage::Russian, "ru", "Russian"},
    LanguageEntry{SystemLanguage::SerboCroatian, "sh", "Serbo-Croatian"},
    LanguageEntry{SystemLanguage::Slovak, "sk", "Slovak"},
    LanguageEntry{SystemLanguage::Slovenian, "sl", "Slovenian"},
    LanguageEntry{SystemLanguage::Spanish, "es", "Spanish"},
    LanguageEntry{SystemLanguage::Swedish, "sv", "Swedish"},
    LanguageEntry{SystemLanguage::Thai, "th", "Thai"},
    LanguageEntry{SystemLanguage::Turkish, "tr", "Turkish"},
    LanguageEntry{SystemLanguage::Ukrainian, "uk", "Ukrainian"},
    LanguageEntry{SystemLanguage::Vietnamese, "vi", "Vietnamese"},
};

// Language subtags that name the same language as another code.
struct Alias {
    std::string_view code;
    SystemLanguage language;
};
// These go one way only: "nb" and "nn" both read as Norwegian, whose own code is "no".
constexpr std::array Aliases{
    Alias{"iw", SystemLanguage::Hebrew},
    Alias{"in", SystemLanguage::Indonesian},
    Alias{"nb", SystemLanguage::Norwegian},
    Alias{"nn", SystemLanguage::Norwegian},
    Alias{"sr", SystemLanguage::SerboCroatian},
    Alias{"hr", SystemLanguage::SerboCroatian},
    Alias{"bs", SystemLanguage::SerboCroatian},
};

// Returns a reference into the static table, so the views handed out by LanguageCode and
// LanguageName stay valid. A value without a row gets the Unknown row.
const LanguageEntry& Entry(SystemLanguage language)
{
    for (const auto& entry : Languages)
        if (entry.language == language)
            return entry;
    return Languages[0];
}

std::string Lower(std::string_view text)
{
    std::string result(text);
    // Folds only ASCII letters, so the result does not depend on the process's C locale and other
    // bytes pass through unchanged.
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Both arguments must already be lower case. The script is tested before the region, so
// "zh_Hans_HK" is simplified although Hong Kong alone would give traditional.
SystemLanguage Chinese(std::string_view script, std::string_view region)
{
    if (script == "hans")
        return SystemLanguage::ChineseSimplified;
    if (script == "hant")
        return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg" || region == "my")
        return SystemLanguage::ChineseSimplified;
    // TW, HK, MO and a bare "zh": the game reads unspecified Chinese as traditional.
    return SystemLanguage::ChineseTraditional;
}

} // namespace

std::string_view LanguageCode(SystemLanguage language)
{
    return Entry(language).code;
}

std::string_view LanguageName(SystemLanguage language)
{
    return Entry(language).name;
}

SystemLanguage LanguageFromLocale(std::string_view locale)
{
    // Drop the codeset and the modifier: "sr_RS.UTF-8@latin" → "sr_RS".
    const std::size_t cut = locale.find_first_of(".@");
    // Without a '.' or '@' the cut is npos and the whole text is kept. This string must outlive
    // the parsing below, as the parts are views into it.
    const std::string name = Lower(locale.substr(0, cut));
    if (name == "c" || name == "posix")
        return SystemLanguage::English;

    // Split "zh_hant_tw" / "zh-hant-tw" into language, optional script (4
    // letters) and region.
    std::string_view rest = name;
    // Each call takes the text up to the next separator and moves past it; once the text is used
    // up it returns empty views, so absent parts need no special case. "zh_hant_tw" gives "zh",
    // "hant", "tw", then "".
    auto nextPart = [&rest]() {
        const std::size_t end = rest.find_first_of("_-");
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        return part;
    };
    const std::string_view language = nextPart();
    std::string_view script;
    std::string_view region = nextPart();
    // Length alone tells a script from a region: in "zh_tw" the second part has two letters and
    // stays the region.
    if (region.size() == 4) {
        script = region;
        region = nextPart();
    }
    // Stops whole words such as "english" and the empty language part of "_us".
    if (language.size() < 2 || language.size() > 3)
        return SystemLanguage::Unknown;
    if (language == "zh")
        return Chinese(script, region);
    for (const auto& alias : Aliases)
        if (alias.code == language)
            return alias.language;
    for (const auto& entry : Languages)
        if (entry.code == language && entry.language != SystemLanguage::Chinese)
            return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment(EnvironmentLookup lookup)
{
    if (lookup == nullptr)
        lookup = [](const char* name) -> const char* { return std::getenv(name); };
    // The first non-empty value settles the answer even if it is not recognised: LC_ALL set to
    // "xx" gives Unknown, and LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        if (value != nullptr && value[0] != '\0')
            return LanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

} // namespace Engine
