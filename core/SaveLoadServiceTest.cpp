/*
 * Runs the save service against an in-memory preference store and a log that keeps its lines, so
 * the tests can compare the stored text, the number of flushes and the logged lines. The fixture
 * builds all three afresh for each test. The later tests put unreadable text into the store first,
 * load it through the service, and then look for the copy beside the original key.
 */
#include "core/SaveLoadService.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StringExtensions.h"
#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace CodeBase::Services::SaveLoad {
namespace {

using namespace CodeBase::Data;

class RecordingLog final : public Logging::ILogService {
public:
    void Write(std::string_view tag, std::string_view message) override
    {
        // Joins tag and message with ": ", so the expected lines in the tests carry the "Save
        // Load: " prefix.
        lines.push_back(std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

class SaveLoadServiceTest : public ::testing::Test {
protected:
    RecordingLog log;
    Engine::MemoryPreferenceStore prefs;
    // Declared last because members are built in order and the service is handed references to the
    // two above.
    SaveLoadService service{log, prefs};
};

TEST_F(SaveLoadServiceTest, EverySaveStoresItsTextAndFlushes)
{
    AdProgress ads;
    ads.RacesSinceAd = 2;
    service.SaveAdProgress(ads);
    EXPECT_EQ(prefs.GetString("ads"), Extensions::ToJson(ads));
    EXPECT_EQ(prefs.FlushCount(), 1);

    service.SavePlayerSettings(PlayerGameSettings::CreateDefaultSettings());
    service.SaveGiftProgress(GiftProgress{});
    service.SaveTrialsProgress(Trials::TrialsProgress{});
    service.SavePlayerProgress(PlayerProgress{});
    // One flush from the ad save plus one from each of the four saves above.
    EXPECT_EQ(prefs.FlushCount(), 5);
    for (const char* key : {"settings", "gift", "trials", "progress"})
        EXPECT_TRUE(prefs.HasKey(key)) << key;
}

TEST_F(SaveLoadServiceTest, AbsentKeysGiveNothingAndLogTheEmptyText)
{
    EXPECT_FALSE(service.LoadPlayerProgress());
    EXPECT_FALSE(service.LoadTrialsProgress());
    EXPECT_FALSE(service.LoadAdProgress());
    EXPECT_FALSE(service.LoadGiftProgress());
    EXPECT_FALSE(service.LoadPlayerSettings());
    // Five loads leave three lines: loading the gift and the settings logs nothing.
    EXPECT_EQ(log.lines,
        (std::vector<std::string>{"Save Load: Progress data: ", "Save Load: Trials data: ", "Save Load: Ad data: "}));
}

TEST_F(SaveLoadServiceTest, LoadsTheStoredTextAndLogsIt)
{
    prefs.SetString("ads", R"({"RacesSinceAd":4,"ScheduleStarted":true,"StrategyId":"c"})");
    const auto ads = service.LoadAdProgress();
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->RacesSinceAd, 4);
    EXPECT_EQ(log.lines.back(), R"(Save Load: Ad data: {"RacesSinceAd":4,"ScheduleStarted":true,"StrategyId":"c"})");
}

TEST_F(SaveLoadServiceTest, TextThatIsNotJsonIsKeptAsideAndGivesNothing)
{
    const std::string broken = R"({"LevelId":250,"Money":{"Coins":99)";
    prefs.SetString("progress", broken);
    // Must exist before the load, since the notice about the copy goes to the engine log and not
    // to RecordingLog.
    Engine::LogCapture capture;

    EXPECT_FALSE(service.LoadPlayerProgress());

    EXPECT_EQ(prefs.GetString("progress.corrupt"), broken);
    EXPECT_EQ(prefs.GetString("progress"), broken) << "the original stays until the next save";
    // Nothing is saved in this test, so the flush comes from keeping the copy.
    EXPECT_GE(prefs.FlushCount(), 1);
    EXPECT_TRUE(capture.Contains("progress.corrupt"));
}

TEST_F(SaveLoadServiceTest, AnOlderCopyOfADifferentTextIsNotOverwritten)
{
    prefs.SetString("settings.corrupt", "first incident");
    prefs.SetString("settings", "second incident");
    Engine::LogCapture capture;

    EXPECT_FALSE(service.LoadPlayerSettings());
    EXPECT_FALSE(service.LoadPlayerSettings()); // the same text again reuses its copy

    EXPECT_EQ(prefs.GetString("settings.corrupt"), "first incident");
    EXPECT_EQ(prefs.GetString("settings.corrupt.1"), "second incident");
    EXPECT_FALSE(prefs.HasKey("settings.corrupt.2"));
}

TEST_F(SaveLoadServiceTest, ValuesOfTheWrongKindAreReadAroundAndTheTextIsKept)
{
    const std::string odd = R"({"Percent":"half","ReceivedGifts":[17,18]})";
    prefs.SetString("gift", odd);
    Engine::LogCapture capture;

    const auto gift = service.LoadGiftProgress();

    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->Percent, 0);
    // Gifts are stored by number, so renumbering CarModelId would change what existing saves mean.
    EXPECT_EQ(gift->ReceivedGifts, (std::vector<CarModelId>{CarModelId::ExoticRed, CarModelId::HatchPup}));
    EXPECT_EQ(prefs.GetString("gift.corrupt"), odd);
    EXPECT_TRUE(capture.Contains("gift.Percent"));
}

} // namespace
} // namespace CodeBase::Services::SaveLoad
