// Whole campaign races in the real executable: the test driver steers the
// player's car and presses play, three races run against rivals on the
// development test track to their results, the record is saved, and the
// same seed gives the same races again.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "game/testing/TestTrackData.h"

namespace {

std::vector<std::string> ResultLines(const std::string& out)
{
    std::vector<std::string> lines;
    const std::regex line(R"(race: location=\w+ level=\d+ place=\d+ drivers=\d+ score=\d+ coins=-?\d+ time=[0-9.]+ hash=[0-9a-f]{8})");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        lines.push_back(it->str());
    return lines;
}

int Field(const std::string& line, const std::string& name)
{
    const std::size_t at = line.find(name + "=");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 1));
}

TEST(CampaignRaces, ThreeRacesAgainstRivalsRunToTheirResultsAndRepeatExactly)
{
    const auto dir = GameProcess::TempDir("campaign");
    const auto data = dir / "data";
    CodeBase::Testing::WriteTestTrackData(SKYPORT_DATA_DIR, data, 3);
    const std::string arguments
        = "--headless --autopilot --seed 7 --races 3 --trace --data-dir " + data.string() + " --save-dir ";

    const GameProcess::Run first = GameProcess::RunGame(dir, arguments + (dir / "save1").string(), "first");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<std::string> races = ResultLines(first.out);
    ASSERT_EQ(races.size(), 3u) << first.out;

    int wins = 0;
    int coins = 0;
    for (std::size_t i = 0; i < races.size(); ++i) {
        SCOPED_TRACE(races[i]);
        EXPECT_EQ(Field(races[i], "drivers"), 3);
        EXPECT_EQ(Field(races[i], "level"), 1 + wins) << "each win advances the level of the next race";
        const int place = Field(races[i], "place");
        EXPECT_GE(place, 0);
        EXPECT_LE(place, 3);
        EXPECT_GT(Field(races[i], "time"), 10);
        wins += place == 1 ? 1 : 0;
        coins += Field(races[i], "coins");
    }
    EXPECT_GE(wins, 1) << "the autopilot wins against rivals of level-1 skill";

    // The saved record holds the advanced level and the coins earned.
    const std::string prefs = GameProcess::ReadFile(dir / "save1" / "prefs.json");
    EXPECT_NE(prefs.find("\\\"LevelId\\\":" + std::to_string(1 + wins) + ","), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\\\"Coins\\\":" + std::to_string(coins) + "}"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\\\"Wins\\\":" + std::to_string(wins)), std::string::npos) << prefs;

    const GameProcess::Run second = GameProcess::RunGame(dir, arguments + (dir / "save2").string(), "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(ResultLines(second.out), races);
}

TEST(CampaignRaces, RacesThatCannotCompleteEndTheRunWithAFailure)
{
    // Without the autopilot nobody presses play: the frame budget runs out.
    const auto dir = GameProcess::TempDir("stuck");
    const GameProcess::Run run
        = GameProcess::RunGame(dir, "--headless --races 1 --frames 300 --save-dir " + (dir / "save").string(), "stuck");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("only 0 of 1 races completed"), std::string::npos) << run.err;
}

} // namespace
