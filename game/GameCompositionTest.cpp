// One run of the game as the app composes it: what a run left unchosen gets,
// how a run without content ends, and that leaving a run keeps what was not
// flushed yet.
#include "game/GameComposition.h"

#include <gtest/gtest.h>

#include "core/IGameStateMachine.h"
#include "core/WorldServices.h"
#include "core/testing/TempDataFolder.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace CodeBase::Infrastructure {
namespace {

// Only the content folder and the closed sound device are set; the rest stays empty so that the
// composition's own defaults come into play.
GameSetup Quiet(std::filesystem::path dataDir)
{
    GameSetup setup;
    setup.dataDir = std::move(dataDir);
    setup.audio.openDevice = false;
    return setup;
}

// Standard error is switched off for each test, since some provoke errors on purpose, and on again
// afterwards. The messages are checked through the capture instead.
class GameCompositionTest : public ::testing::Test {
protected:
    GameCompositionTest() { Engine::Log::SetStderrEnabled(false); }
    ~GameCompositionTest() override { Engine::Log::SetStderrEnabled(true); }
    Engine::LogCapture log;
};

TEST_F(GameCompositionTest, ARunThatChoosesNothingIsTheHeadlessGameOfItsOwn)
{
    GameComposition game(Quiet(SKYPORT_DATA_DIR));
    EXPECT_NE(dynamic_cast<Engine::NullDevice*>(&game.Device()), nullptr);
    EXPECT_NE(dynamic_cast<Engine::RecordingHaptics*>(&game.Haptics()), nullptr);
    EXPECT_NE(dynamic_cast<Engine::MemoryPreferenceStore*>(&game.Preferences()), nullptr);
    // The world reaches this game's container, which start-up fills.
    EXPECT_EQ(Services::WorldServices::Of(game.World()), &game.Container());

    // With no frame count, 0 means that the game loop was reached, not merely that some frames
    // ran.
    EXPECT_EQ(game.RunHeadless(std::nullopt), 0);
    EXPECT_TRUE(game.InGameLoop());
    EXPECT_TRUE(game.Container().IsRegistered<States::IGameStateMachine>());
    EXPECT_FALSE(Services::AllServices::Container().IsRegistered<States::IGameStateMachine>())
        << "the process-wide container stays out of the game";
}

TEST_F(GameCompositionTest, WithoutContentTheRunEndsAtOnceSayingWhy)
{
    CodeBase::Testing::TempDataFolder empty;
    GameComposition game(Quiet(empty.Root()));
    EXPECT_EQ(game.RunHeadless(std::nullopt), 1);
    EXPECT_TRUE(log.Contains("Scene \"Initial\" is missing"));
    // No scene was loaded, so there is no bootstrapper to ask and Machine() gives null.
    EXPECT_EQ(game.Machine(), nullptr);
}

TEST_F(GameCompositionTest, LeavingARunKeepsWhatWasNotFlushedYet)
{
    // Declared outside the inner block so that the folder is still there when the game has been
    // destroyed.
    CodeBase::Testing::TempDataFolder saves;
    {
        GameSetup setup = Quiet(SKYPORT_DATA_DIR);
        setup.preferences = std::make_unique<Engine::FilePreferenceStore>(saves.Root());
        GameComposition game(std::move(setup));
        ASSERT_EQ(game.RunHeadless(std::nullopt), 0);
        // Set after the last frame and not flushed here, so only the destructor of the game can
        // bring it to the file.
        game.Preferences().SetInt("unsaved", 5);
    }
    // A second store over the same folder shows what reached the disk, not what the first one held
    // in memory.
    Engine::FilePreferenceStore reopened(saves.Root());
    EXPECT_EQ(reopened.GetInt("unsaved"), 5);
}

} // namespace
} // namespace CodeBase::Infrastructure
