/*
 * Checks locale parsing, the order in which environment variables are consulted, and the language
 * table itself. The first two run through tables of inputs and expected languages, with the
 * environment replaced by a map so the machine's real settings have no influence. The last walks
 * the whole enum to find languages whose table row is absent or whose code does not parse back.
 */
#include "engine/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Engine {
namespace {

TEST(SystemLanguage, FromLocaleNames)
{
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"en_US.UTF-8", SystemLanguage::English},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"TR_tr.utf8", SystemLanguage::Turkish},
        {"pl", SystemLanguage::Polish},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko-KR", SystemLanguage::Korean},
        {"sr_RS.UTF-8@latin", SystemLanguage::SerboCroatian},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"uk_UA", SystemLanguage::Ukrainian},
        // Chinese: the script wins, then the region; none at all is traditional.
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_Hans_HK", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-hant-cn", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::ChineseTraditional},
        {"zh.UTF-8", SystemLanguage::ChineseTraditional},
        // Nothing usable.
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
        {"_US", SystemLanguage::Unknown},
    };
    // The locale is printed in quotes so that a failure of the empty string is still visible in
    // the output.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
}

// The environment the lookup below reads.
std::map<std::string, std::string> FakeEnvironment;

// EnvironmentLookup is a plain function pointer and cannot carry captures, which is why the map is
// a global. The returned pointer belongs to the map entry and holds only until that entry changes;
// each query finishes before the test replaces the map.
const char* FakeLookup(const char* name)
{
    const auto it = FakeEnvironment.find(name);
    return it == FakeEnvironment.end() ? nullptr : it->second.c_str();
}

TEST(SystemLanguage, EnvironmentFollowsPosixPrecedence)
{
    const struct {
        std::map<std::string, std::string> environment;
        SystemLanguage language;
    } cases[] = {
        {{}, SystemLanguage::English},
        {{{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::French},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES"}}, SystemLanguage::Spanish},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "it_IT"}}, SystemLanguage::Italian},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, SystemLanguage::French}, // empty means unset
        {{{"LANG", "C"}}, SystemLanguage::English},
        {{{"LANG", "zh_TW.UTF-8"}}, SystemLanguage::ChineseTraditional},
    };
    for (const auto& c : cases) {
        FakeEnvironment = c.environment;
        EXPECT_EQ(LanguageFromEnvironment(FakeLookup), c.language);
    }
    // Leaves nothing behind for another test that might use the same lookup.
    FakeEnvironment.clear();
}

TEST(SystemLanguage, CodesAndNames)
{
    EXPECT_EQ(LanguageCode(SystemLanguage::English), "en");
    EXPECT_EQ(LanguageCode(SystemLanguage::ChineseSimplified), "zh-Hans");
    EXPECT_EQ(LanguageCode(SystemLanguage::ChineseTraditional), "zh-Hant");
    EXPECT_EQ(LanguageCode(SystemLanguage::Unknown), "");
    EXPECT_EQ(LanguageName(SystemLanguage::SerboCroatian), "Serbo-Croatian");
    // Every plain two-letter code reads back as its own language.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Vietnamese); ++i) {
        // The cast relies on the enum values running from 0 without gaps and on Vietnamese being
        // the last; a language added after it would not be checked.
        const auto language = static_cast<SystemLanguage>(i);
        const std::string_view code = LanguageCode(language);
        // The length test leaves out Unknown's empty code and the longer "zh-Hans" and "zh-Hant".
        // Plain Chinese is excluded because its "zh" reads back as traditional.
        if (code.size() == 2 && language != SystemLanguage::Chinese) {
            EXPECT_EQ(LanguageFromLocale(code), language) << code;
        }
        // A language without a row falls back to the Unknown row, so the name "Unknown" on any
        // other value reveals the gap.
        if (language != SystemLanguage::Unknown) {
            EXPECT_NE(LanguageName(language), "Unknown") << "no table entry for " << i;
        }
    }
}

} // namespace
} // namespace Engine
