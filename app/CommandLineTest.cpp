/*
 * Checks option parsing and the choice of default folders without starting a game. The parsing
 * tests go through the Parse helper, while the folder tests change the environment or build a
 * small install tree under the temporary folder. The environment belongs to the whole process, so
 * the tests that set XDG_DATA_HOME unset it before they end.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Puts a program name in front, because the parser skips argv[0]. The vector is taken by value so
// that the insert leaves the caller's list alone.
Skyport::ParseResult Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "skyport");
    return Skyport::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(CommandLineTest, ReadsEveryOption)
{
    auto result = Parse({"--headless", "--frames", "120", "--seed", "7", "--save-dir", "/tmp/s", "--screenshot", "out.png",
        "--trace", "--autopilot", "--races", "3", "--online", "--rooms", "10.0.0.5:27815"});
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->headless);
    EXPECT_EQ(result.options->frames, 120);
    EXPECT_EQ(result.options->seed, 7u);
    EXPECT_EQ(result.options->saveDir, "/tmp/s");
    EXPECT_EQ(result.options->screenshot, "out.png");
    EXPECT_TRUE(result.options->trace);
    EXPECT_TRUE(result.options->autopilot);
    EXPECT_EQ(result.options->races, 3);
    EXPECT_TRUE(result.options->online);
    EXPECT_EQ(result.options->rooms, "10.0.0.5:27815");
    auto plain = Parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->autopilot);
    // Checks that the optional is unset, which is what lets a run go on without a race limit.
    EXPECT_FALSE(plain.options->races);
}

TEST(CommandLineTest, BadOptionsExitWithTwo)
{
    // The --rooms cases each reach a different part of the check: host:99999 passes the five-digit
    // limit and fails the range, while host:12ab must be refused before it is converted to a
    // number.
    const std::vector<std::vector<const char*>> cases
        = {{"--no-such-option"}, {"--frames", "zero"}, {"--frames", "-3"}, {"--data-dir", "/no/such/dir"}, {"stray"},
        {"--races", "0"}, {"--races", "many"}, {"--rooms", "nohost"}, {"--rooms", "host:"}, {"--rooms", ":27815"},
        {"--rooms", "host:0"}, {"--rooms", "host:99999"}, {"--rooms", "host:12ab"}};
    for (const auto& args : cases) {
        auto result = Parse(args);
        EXPECT_FALSE(result.options) << args[0];
        EXPECT_EQ(result.exitCode, 2) << args[0];
    }
}

TEST(CommandLineTest, SaveDirFollowsXdgDataHome)
{
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Skyport::DefaultSaveDir(), "/tmp/xdg/skyport");
    unsetenv("XDG_DATA_HOME");
}

TEST(CommandLineTest, SaveDirIgnoresARelativeXdgDataHome)
{
    // A relative folder would follow whatever folder the game was started from.
    const char* home = std::getenv("HOME");
    // Copied into a string, since the pointer from getenv may no longer be valid once setenv
    // changes HOME.
    const std::string savedHome = home != nullptr ? home : "";
    // An empty value is not an absolute path either, so it must lead to the same fallback under
    // HOME.
    for (const char* relative : {"relative/xdg", ""}) {
        setenv("XDG_DATA_HOME", relative, 1);
        setenv("HOME", "/home/player", 1);
        EXPECT_EQ(Skyport::DefaultSaveDir(), "/home/player/.local/share/skyport") << relative;
    }
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(CommandLineTest, DataDirPrefersTheContentInstalledBesideTheProgram)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart; remove_all clears what an earlier
    // process with the same id may have left.
    const fs::path prefix = fs::temp_directory_path() / ("skyport-cli-" + std::to_string(getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "games");
    // This file is never created: DefaultDataDir uses only its parent folder.
    const fs::path program = prefix / "games" / "skyport";

    // Nothing installed yet: the source tree's content.
    EXPECT_EQ(Skyport::DefaultDataDir(program), fs::path(SKYPORT_SOURCE_DATA_DIR));
    // An empty share/games/skyport is not content.
    fs::create_directories(prefix / "share" / "games" / "skyport");
    EXPECT_EQ(Skyport::DefaultDataDir(program), fs::path(SKYPORT_SOURCE_DATA_DIR));
    fs::create_directories(prefix / "share" / "games" / "skyport" / "StaticData");
    // Both sides are in canonical form, so a symbolic link in the temporary path does not make
    // them differ.
    EXPECT_EQ(Skyport::DefaultDataDir(program), fs::weakly_canonical(prefix / "share" / "games" / "skyport"));
    fs::remove_all(prefix);
}

TEST(CommandLineTest, ExecutablePathIsTheRunningProgramWhateverArgvZeroSays)
{
    const auto self = Skyport::ExecutablePath("app_tests");
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename(), "app_tests");
    // A name merely joined to the working directory could pass the two checks above; this one also
    // asks that the file be there.
    EXPECT_TRUE(std::filesystem::exists(self));
}
