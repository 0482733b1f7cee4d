// The replay in the real executable: a won race at level 8 is recorded, the
// test driver presses the result screen's replay button, the race plays back
// to its last recorded step and the game comes back to the result screen and
// goes on from there.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "GameProcess.h"

namespace {

TEST(ReplayGame, ARaceAtLevelEightIsRecordedAndItsReplayPlaysToTheEndAndReturnsToTheResult)
{
    const auto dir = GameProcess::TempDir("replay");
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    // A player record at level 8, where the replay is offered.
    std::ofstream(save / "prefs.json") << R"({"progress": "{\"LevelId\":8}"})";

    const GameProcess::Run run = GameProcess::RunGame(
        dir, "--headless --autopilot --watch-replay --seed 7 --races 1 --trace --save-dir " + save.string(), "replay");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::smatch replay;
    const std::regex line(R"(replay: frames=(\d+) played=(\d+) screen=(\w+))");
    ASSERT_TRUE(std::regex_search(run.out, replay, line)) << run.out;
    const int frames = std::stoi(replay[1]);
    EXPECT_GT(frames, 500) << "a whole race of physics steps";
    EXPECT_EQ(std::stoi(replay[2]), frames) << "played to the last recorded step";
    const std::size_t won = run.out.find("race: location=SkyCity level=8 place=1");
    EXPECT_EQ(replay[3], won != std::string::npos ? "EndGameUI" : "FailScreen");
    // The replay came before the result screen was left for the next race.
    EXPECT_LT(run.out.find("replay:"), run.out.find("race: location="));
    EXPECT_NE(run.err.find("screen: RaceReplayScreen"), std::string::npos) << run.err;
    // The music is authored: nothing is reported missing.
    EXPECT_EQ(run.err.find("No sound at"), std::string::npos) << run.err;
}

} // namespace
