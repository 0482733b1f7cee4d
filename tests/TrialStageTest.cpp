// A trial stage in the real executable: with a record past the unlock level
// the test driver enters a stage instead of the first race, steers it to its
// result, the result is stored under "trials" and the way back leads to the
// trials window; with the record below the unlock level the stage is refused.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "GameProcess.h"

namespace {

// A saved record that has reached `level` in SkyCity (the player's first car only).
void WriteRecord(const std::filesystem::path& saveDir, int level)
{
    std::filesystem::create_directories(saveDir);
    const std::string l = std::to_string(level);
    std::ofstream(saveDir / "prefs.json") << R"({"progress": "{\"LevelId\":)" << l
                                          << R"(,\"CurrentModelId\":14,\"PlayerCars\":[{\"ModelId\":14}],)"
                                          << R"(\"Location\":{\"Current\":1,\"All\":[{\"Type\":1,\"Level\":)" << l
                                          << R"(}]}}"})";
}

TEST(TrialStage, TheDriverRunsAStageToItsResultAndTheResultIsStoredUnderTrials)
{
    const auto dir = GameProcess::TempDir("trial-stage");
    WriteRecord(dir / "save", 12);
    const GameProcess::Run run = GameProcess::RunGame(dir,
        "--headless --autopilot --seed 5 --races 1 --trace --trial drift_school --stage 1 --save-dir "
            + (dir / "save").string(),
        "trial");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch line;
    ASSERT_TRUE(std::regex_search(run.out, line,
        std::regex(R"(trial: id=drift_school stage=1 passed=(\d) bonus=\d tasks=\d+/\d+ time=([0-9.]+))")))
        << run.out;
    EXPECT_EQ(line[1], "1") << "the warm-up lap is passed by finishing it";
    EXPECT_GT(std::stod(line[2]), 5.0);
    EXPECT_NE(run.out.find("state: TrialStageState"), std::string::npos);

    const std::string prefs = GameProcess::ReadFile(dir / "save" / "prefs.json");
    EXPECT_NE(prefs.find(R"(\"PassedStages\":[\"ds_warmup\"])"), std::string::npos) << prefs;
    // The result's menu leads back to the trials window, which takes the
    // stage's result on opening (to unfold its trial), so none is left stored.
    EXPECT_NE(run.err.find("screen: TrialsScreen"), std::string::npos) << run.err;
    EXPECT_NE(prefs.find(R"(\"LastResult\":{\"TrialId\":\"\",\"StageId\":\"\",\"Passed\":false)"), std::string::npos)
        << prefs;
    EXPECT_NE(prefs.find(R"(\"WindowOpened\":true)"), std::string::npos) << prefs;
}

TEST(TrialStage, BelowTheUnlockLevelTheStageIsRefusedWithStatusOne)
{
    const auto dir = GameProcess::TempDir("trial-locked");
    WriteRecord(dir / "save", 3);
    const GameProcess::Run run = GameProcess::RunGame(
        dir, "--headless --autopilot --races 1 --trial drift_school --save-dir " + (dir / "save").string(), "locked");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The trials are locked"), std::string::npos) << run.err;
}

} // namespace
