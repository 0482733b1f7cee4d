/*
 * Checks which language the service picks and how a key falls back, using a real CSV table in a
 * temporary folder together with a fake settings record and a null device. The service keeps a
 * reference to the record and reads the device only in Initialize. A test therefore changes either
 * of them first, then calls Initialize, then looks at the texts, the current language and the
 * events.
 */
#include "core/LocalizationService.h"

#include <gtest/gtest.h>

#include "core/testing/FakeStaticDataService.h"
#include "core/testing/TempDataFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"

namespace CodeBase::Services::Localization {
namespace {

using Engine::SystemLanguage;

class LocalizationServiceTest : public ::testing::Test {
protected:
    LocalizationServiceTest()
    {
        // The gaps in the rows drive the fallback tests: race.perfect has no Portuguese or German,
        // only.german has nothing but German, and broken.format has placeholders that cannot be
        // filled as the tests call it. The file must exist before Initialize loads the tables.
        folder.Write("StaticData/Localization/Tables/Race.csv",
            "key,context,en,pt,ja,de\n"
            "race.go,countdown,GO!,JÁ!,スタート！,LOS!\n"
            "race.perfect,,PERFECT!,,パーフェクト！,\n"
            "race.place_n,,{0}th,{0}º,{0}位,{0}.\n"
            "only.german,,,,,Nur deutsch\n"
            "broken.format,,{0} of {1},{0} de {},,\n");
        SetDevice(SystemLanguage::English);
    }

    void SetDevice(SystemLanguage language)
    {
        Engine::DeviceInfo info = Engine::DeviceInfo::Headless();
        info.Language = language;
        device.SetInfo(info);
    }

    const Language& LanguageWithCode(std::string_view code) const
    {
        // The code must belong to a language of the record, as the result is dereferenced without
        // a check.
        return *staticData.LocalizationRecord.Languages.ForCode(code);
    }

    // The order of these members matters: resources needs the folder's root, and the service takes
    // references to resources, device and staticData, so they are built before it and destroyed
    // after it.
    Testing::TempDataFolder folder;
    Engine::AssetDatabase resources{folder.Root()};
    Engine::NullDevice device;
    Testing::FakeStaticDataService staticData;
    LocalizationService service{staticData, resources, device};
};

TEST_F(LocalizationServiceTest, TranslatesInTheCurrentLanguageThenEnglishThenAsTheKey)
{
    service.Initialize();
    service.ChangeLanguage(LanguageWithCode("pt"));

    EXPECT_EQ(service.Translate("race.go"), "JÁ!");
    EXPECT_EQ(service.Translate("race.perfect"), "PERFECT!"); // empty Portuguese cell
    EXPECT_EQ(service.Translate("only.german"), "only.german"); // neither Portuguese nor English
    EXPECT_EQ(service.Translate("race.unknown"), "race.unknown");
    EXPECT_EQ(service.Original("race.go"), "GO!");
    EXPECT_EQ(service.Original("only.german"), "only.german");
    EXPECT_TRUE(service.Contains("only.german"));
    EXPECT_FALSE(service.Contains("race.unknown"));
    EXPECT_FALSE(service.Contains(""));
}

TEST_F(LocalizationServiceTest, ArgumentsFillTheTranslatedTextAndABadTextNeverThrows)
{
    service.Initialize();
    EXPECT_EQ(service.Translate("race.place_n", 5), "5th");
    service.ChangeLanguage(LanguageWithCode("ja"));
    EXPECT_EQ(service.Translate("race.place_n", 5), "5位");
    EXPECT_EQ(service.Original("race.place_n", 4), "4th");
    // An unknown key comes back as itself and is then formatted like any other text, so its {0}
    // takes the 7.
    EXPECT_EQ(service.Translate("missing {0}", 7), "missing 7"); // the key itself is the format

    // A translation whose placeholders do not match its arguments is shown as
    // it stands and logged; the game goes on.
    Engine::LogCapture log;
    // The text wants two arguments and gets one, so {1} has nothing to show.
    EXPECT_EQ(service.Translate("broken.format", 1), "{0} of {1}");
    service.ChangeLanguage(LanguageWithCode("pt"));
    // Two arguments are enough in number here, but the text mixes the numbered {0} with the
    // automatic {}, which the formatting rejects.
    EXPECT_EQ(service.Translate("broken.format", 1, 2), "{0} de {}");
    EXPECT_NE(log.Text(), "");
}

TEST_F(LocalizationServiceTest, ChangeLanguageRaisesTheEventAndInitializeDoesNot)
{
    int raised = 0;
    auto subscription = service.LanguageChanged().Subscribe([&raised] { ++raised; });
    // A null language marks the state before Initialize, which is different from having chosen the
    // default.
    EXPECT_EQ(service.CurrentLanguage(), nullptr);

    service.Initialize();
    EXPECT_EQ(raised, 0);
    service.ChangeLanguage(LanguageWithCode("de"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(service.CurrentLanguage()->Code, "de");
    EXPECT_EQ(service.Translate("race.go"), "LOS!");
}

struct DeviceCase {
    // Becomes the last part of the generated test's name, so it has to be unique within the suite
    // and keep to letters and digits.
    const char* name;
    SystemLanguage device;
    const char* expectedCode;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LanguageChoiceCases : public LocalizationServiceTest, public ::testing::WithParamInterface<DeviceCase> { };

TEST_P(LanguageChoiceCases, ChoosesFromTheDeviceLanguage)
{
    // German as the default tells "not found" apart from English.
    staticData.LocalizationRecord.DefaultLanguage = LanguageWithCode("de");
    // Replaces the English set by the fixture. It has to come before Initialize, which asks the
    // device once and does not look again.
    SetDevice(GetParam().device);
    service.Initialize();
    // Stops the test here on null, because the next line dereferences the pointer.
    ASSERT_NE(service.CurrentLanguage(), nullptr);
    EXPECT_EQ(service.CurrentLanguage()->Code, GetParam().expectedCode);
}

// Chinese and ChineseTraditional reach zh-tw by different routes: the first is replaced before the
// search, the second matches as it is. Dutch and Unknown match no language of the record and so
// end at the German default.
INSTANTIATE_TEST_SUITE_P(LocalizationServiceTest, LanguageChoiceCases,
    ::testing::Values(DeviceCase{"English", SystemLanguage::English, "en"},
        DeviceCase{"Russian", SystemLanguage::Russian, "ru"}, DeviceCase{"Korean", SystemLanguage::Korean, "ko"},
        DeviceCase{"PlainChineseCountsAsTraditional", SystemLanguage::Chinese, "zh-tw"},
        DeviceCase{"TraditionalChinese", SystemLanguage::ChineseTraditional, "zh-tw"},
        DeviceCase{"SimplifiedChinese", SystemLanguage::ChineseSimplified, "zh-cn"},
        DeviceCase{"LanguageNoOneCarriesGivesTheDefault", SystemLanguage::Dutch, "de"},
        DeviceCase{"UnknownGivesTheDefault", SystemLanguage::Unknown, "de"}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

TEST_F(LocalizationServiceTest, TheFirstLanguageCarryingTheDeviceLanguageWins)
{
    auto& all = staticData.LocalizationRecord.Languages.All;
    // Index 1 is right after English and ahead of the record's own "pt", so a search from the
    // front meets "pt-br" first.
    all.insert(all.begin() + 1, Language("Brazilian", "pt-br", SystemLanguage::Portuguese));
    SetDevice(SystemLanguage::Portuguese);
    service.Initialize();
    EXPECT_EQ(service.CurrentLanguage()->Code, "pt-br");
}

TEST_F(LocalizationServiceTest, TestModeUsesTheTestLanguageAndFollowsItsChanges)
{
    auto& settings = staticData.LocalizationRecord;
    settings.TestMode = true;
    settings.TestLanguage = LanguageWithCode("ja");
    // Russian has a language of its own in the record, so a "ja" result can only come from test
    // mode, not from the device.
    SetDevice(SystemLanguage::Russian);
    int raised = 0;
    auto subscription = service.LanguageChanged().Subscribe([&raised] { ++raised; });

    service.Initialize();
    EXPECT_EQ(service.CurrentLanguage()->Code, "ja");
    EXPECT_EQ(raised, 0);

    Engine::LogCapture log;
    // One call runs the whole chain before it returns: the record stores the language and raises
    // its event, then the service copies the language and raises its own event, which is the one
    // counted here.
    settings.SetTestLanguage(LanguageWithCode("pt"));
    EXPECT_EQ(service.CurrentLanguage()->Code, "pt");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(service.Translate("race.go"), "JÁ!");
    EXPECT_TRUE(log.Contains("Settings: Update Language"));
    EXPECT_TRUE(log.Contains("Service: Update Language"));
}

TEST_F(LocalizationServiceTest, OutsideTestModeTestLanguageChangesAreIgnored)
{
    service.Initialize();
    // The record still raises its event, but with TestMode left false Initialize made no
    // subscription, so the English chosen from the device stays.
    staticData.LocalizationRecord.SetTestLanguage(LanguageWithCode("ja"));
    EXPECT_EQ(service.CurrentLanguage()->Code, "en");
}

} // namespace
} // namespace CodeBase::Services::Localization
