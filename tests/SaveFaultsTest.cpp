// The whole game on a disk that fills up between races: it keeps racing, the
// save on disk stays the last good one byte for byte, the failure is logged
// once, and the first race after the disk has room again is saved.
#include "tests/GameProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "core/EngineLogService.h"
#include "core/SaveLoadService.h"
#include "engine/base/Log.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/time/Time.h"
#include "game/GameComposition.h"
#include "game/RaceTestDriver.h"

namespace {

int RacesSaved(const std::filesystem::path& folder)
{
    Engine::FilePreferenceStore store(folder);
    CodeBase::Services::Logging::EngineLogService log;
    CodeBase::Services::SaveLoad::SaveLoadService saves(log, store);
    const auto progress = saves.LoadPlayerProgress();
    return progress ? progress->Stats.Wins + progress->Stats.Losses : 0;
}

std::size_t Count(const std::string& text, const std::string& fragment)
{
    std::size_t count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(SaveFaults, GameRacesOnWhileTheDiskIsFullAndSavesOnceThereIsRoom)
{
    const auto dir = GameProcess::TempDir("save-faults");
    const auto folder = dir / "saves";
    auto diskFull = std::make_shared<bool>(false);

    auto store = std::make_unique<Engine::FilePreferenceStore>();
    Engine::PreferenceFileCalls calls = Engine::PreferenceFileCalls::System();
    const Engine::PreferenceFileCalls real = Engine::PreferenceFileCalls::System();
    calls.write = [diskFull, real](int fd, const void* data, size_t size) -> ssize_t {
        if (*diskFull) {
            errno = ENOSPC;
            return -1;
        }
        return real.write(fd, data, size);
    };
    store->SetFileCalls(calls);
    store->Open(folder);

    CodeBase::Infrastructure::GameSetup setup;
    setup.dataDir = SKYPORT_DATA_DIR;
    setup.preferences = std::move(store);
    setup.audio.openDevice = false;
    setup.seed = 11;
    CodeBase::Infrastructure::GameComposition game(std::move(setup));
    ASSERT_TRUE(game.Boot());
    CodeBase::Infrastructure::RaceTestDriver driver(game.World(), {.autopilot = true, .races = 4, .report = {}});

    std::string saveAfterRace1;
    std::unique_ptr<Engine::LogCapture> capture; // only while the disk is full
    std::string fullDiskLog;
    int seen = 0;
    for (int frame = 0; frame < 60 * 60 * 5 * 5 && !driver.Done(); ++frame) {
        game.Frame(Engine::Time::HeadlessFrameSeconds);
        driver.Update();
        if (driver.CompletedRaces() == seen)
            continue;
        seen = driver.CompletedRaces();
        if (seen == 1) {
            ASSERT_EQ(RacesSaved(folder), 1);
            saveAfterRace1 = GameProcess::ReadFile(folder / "prefs.json");
            capture = std::make_unique<Engine::LogCapture>();
            *diskFull = true; // something else fills the disk
        } else if (seen == 3) {
            // Two races on a full disk: the game raced them, the file is the old one.
            EXPECT_EQ(GameProcess::ReadFile(folder / "prefs.json"), saveAfterRace1);
            fullDiskLog = capture->Text();
            capture.reset();
            *diskFull = false; // room again
        }
    }
    ASSERT_TRUE(driver.Done()) << "the game stopped racing; " << driver.CompletedRaces() << " races completed";
    EXPECT_EQ(Count(fullDiskLog, "saving preferences failed"), 1u) << fullDiskLog;
    EXPECT_NE(fullDiskLog.find("No space left on device"), std::string::npos) << fullDiskLog;
    // Race 4 was saved, and with it the two races the full disk could not take.
    EXPECT_EQ(RacesSaved(folder), 4);
    std::filesystem::remove_all(dir);
}
