/*
 * Runs a label component in a small world against a real localization service, with a string
 * standing in for the text field. Frames and activation drive the component's start, enable and
 * disable, and language changes on the service then show whether it is subscribed at that moment.
 * The temporary folder holds no tables, since the label takes its texts from its own entry. Two
 * further tests cover the entry, the language type and the language database without a world.
 */
#include "core/LocalizedText.h"

#include <gtest/gtest.h>

#include "core/LocalizationService.h"
#include "core/testing/FakeStaticDataService.h"
#include "core/testing/TempDataFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Services::Localization {
namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest()
    {
        service.Initialize(); // English: the device of headless runs
        const auto& languages = staticData.LocalizationRecord.Languages.All;
        // The entry covers English, Spanish and German. German gets no text below and keeps the
        // empty one from Create, which a later test relies on.
        label.Entry = LocalizationEntry::Create("privacy.title", {languages[0], languages[2], languages[4]});
        label.Entry.SetTranslationFor(English(), "Your privacy");
        // A language made on the spot is enough, because the entry compares only the code.
        label.Entry.SetTranslationFor(Language("Spanish", "es", Engine::SystemLanguage::Spanish), "Tu privacidad");
        label.SetLabel([this](const std::string& text) { shown = text; });
        // Construct just stores the service; the label shows nothing and follows nothing until its
        // start.
        label.Construct(service);
    }

    const Language& English() const { return staticData.LocalizationRecord.Languages.All[0]; }
    const Language& WithCode(std::string_view code) const
    {
        return *staticData.LocalizationRecord.Languages.ForCode(code);
    }

    Testing::TempDataFolder folder;
    Engine::AssetDatabase resources{folder.Root()};
    Engine::NullDevice device;
    Testing::FakeStaticDataService staticData;
    LocalizationService service{staticData, resources, device};
    Engine::World world;
    // The object needs the world and the label needs the object, so these members have to stay in
    // this order.
    Engine::Object* object = world.CreateObject("Title");
    LocalizedText& label = object->AddComponent<LocalizedText>();
    // A starting value that no translation contains, so a test can tell that the label has not
    // been written yet.
    std::string shown = "(authored label)";
};

TEST_F(LocalizedTextTest, ShowsItsEntryOnceStartedAndFollowsTheLanguage)
{
    EXPECT_EQ(shown, "(authored label)"); // nothing before its start
    // The first frame starts the component, which subscribes to language changes and shows the
    // entry at once.
    world.RunFrames(1);
    EXPECT_EQ(shown, "Your privacy");

    service.ChangeLanguage(WithCode("es"));
    EXPECT_EQ(shown, "Tu privacidad");

    // German is in the entry but empty: the label keeps what it shows.
    service.ChangeLanguage(WithCode("de"));
    EXPECT_EQ(shown, "Tu privacidad");
}

TEST_F(LocalizedTextTest, StopsFollowingWhileDisabledAndCatchesUpWhenEnabledAgain)
{
    world.RunFrames(1);
    // Disabling drops the subscription, so the change to Spanish on the next line does not reach
    // the label.
    object->SetActive(false);
    service.ChangeLanguage(WithCode("es"));
    EXPECT_EQ(shown, "Your privacy");

    object->SetActive(true);
    // No frame is run in between: enabling a started label subscribes again and shows the current
    // language immediately.
    EXPECT_EQ(shown, "Tu privacidad");
    // Shows that the subscription is back, and that enabling did more than refresh the text once.
    service.ChangeLanguage(English());
    EXPECT_EQ(shown, "Your privacy");
}

TEST(LocalizationEntryTest, TranslationsAreFoundByLanguageCode)
{
    const Language english("English", "en", Engine::SystemLanguage::English);
    const Language korean("Korean", "ko", Engine::SystemLanguage::Korean);
    LocalizationEntry entry = LocalizationEntry::Create("notify.title", {english});
    // The next line indexes the first element, so a wrong size must end the test here.
    ASSERT_EQ(entry.Translations.size(), 1u);
    EXPECT_EQ(entry.Translations[0].LanguageCode(), "en");

    // Another name with the same code finds the existing translation.
    entry.SetTranslationFor(Language("Renamed", "en", Engine::SystemLanguage::English), "Hello");
    EXPECT_EQ(entry.GetTranslationFor(english), "Hello");
    EXPECT_EQ(entry.GetTranslationFor(korean), "");

    Engine::LogCapture log;
    entry.SetTranslationFor(korean, "안녕하세요");
    EXPECT_TRUE(log.Contains("There is no translation for the selected language: Korean (ko)"));
    // Setting a text for a language outside the entry must not add a translation.
    EXPECT_EQ(entry.Translations.size(), 1u);
}

TEST(LanguageTest, EqualityIsByCodeAndTheTextFormNamesBoth)
{
    const Language a("Chinese Trad", "zh-tw", Engine::SystemLanguage::ChineseTraditional);
    // Differs from the first in name and device language, so only the shared code can make the two
    // equal.
    const Language b("Traditional", "zh-tw", Engine::SystemLanguage::Unknown);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Language("Chinese Simpl", "zh-cn", Engine::SystemLanguage::ChineseSimplified));
    EXPECT_EQ(a.ToString(), "Chinese Trad (zh-tw)");

    LanguageDatabase database;
    int changes = 0;
    database.SetChangedCallback([&changes] { ++changes; });
    database.DeselectAllModels();
    EXPECT_TRUE(database.Active().empty());
    // The callback runs once for each of the 13 languages deselected, not once for the whole call.
    EXPECT_EQ(changes, 13);
    database.All[3].Select();
    // Guards the index on the next line, which needs exactly the one language just selected.
    ASSERT_EQ(database.Active().size(), 1u);
    EXPECT_EQ(database.Active()[0].Code, "fr");
    EXPECT_TRUE(database.Contains(Engine::SystemLanguage::Turkish)); // selected or not
    EXPECT_FALSE(database.Contains(Engine::SystemLanguage::Dutch));
}

} // namespace
} // namespace CodeBase::Services::Localization
