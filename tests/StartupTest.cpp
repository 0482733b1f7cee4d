// The game started from the command line, headless, as a script meets it.
#include "tests/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using GameProcess::RunGame;
using GameProcess::TempDir;
using GameRun = GameProcess::Run;
using GameProcess::ReadFile;

TEST(StartupTest, HeadlessRunTracesStartupIntoTheGameLoopAndTheNextRunKeepsItsSaves)
{
    const auto dir = TempDir("startup");
    const auto saves = dir / "saves";
    const std::string arguments = "--headless --frames 600 --trace --seed 3 --save-dir " + saves.string();

    const GameRun first = RunGame(dir, arguments, "first");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string path = "scene: Initial\n"
                             "state: BootstrapState\n"
                             "state: LoadProgressState\n"
                             "state: AdTrackingConsentState\n"
                             "state: PrivacyConsentState\n"
                             "state: SdkInitializationState\n"
                             "state: ABTestingState\n"
                             "state: MonetizationState\n"
                             "state: ChallengesInitState\n"
                             "state: SocialInitState\n"
                             "state: LoadGameplayState\n"
                             "scene: Gameplay\n"
                             "state: GameLoopState\n";
    EXPECT_EQ(first.out, path);
    EXPECT_TRUE(std::filesystem::exists(saves / "prefs.json"));
    EXPECT_NE(first.err.find("Consent dialog answered"), std::string::npos);
    // The game loop built the level-1 race track whole: no part left out, no
    // feature refused.
    EXPECT_EQ(first.err.find("[Track] error:"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("The race track could not be built"), std::string::npos) << first.err;

    // The second run finds the first run's consent answers and flag: no
    // dialog again, the same path into the game loop.
    const std::string prefsAfterFirst = ReadFile(saves / "prefs.json");
    const GameRun second = RunGame(dir, arguments, "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, path);
    EXPECT_EQ(second.err.find("Consent dialog answered"), std::string::npos);
    EXPECT_NE(prefsAfterFirst.find("\"uf\""), std::string::npos);
    EXPECT_NE(ReadFile(saves / "prefs.json").find(prefsAfterFirst.substr(prefsAfterFirst.find("\"uf\""), 10)),
        std::string::npos);

    std::filesystem::remove_all(dir);
}
