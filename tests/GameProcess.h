#pragma once

// Running the real skyport executable from a whole-game test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/RemoveAtExit.h"

namespace GameProcess {

struct Run {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder of its own for each test process, removed when the process
// ends unless a test failed (the game's outputs are then kept for a look):
// every test runs in a process of its own, and the folders left behind
// filled the disk run after run.
inline std::filesystem::path TempDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("skyport-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Google Test's instance outlives every static: it is never destroyed.
    Engine::RemoveAtExit(dir, [] { return !::testing::UnitTest::GetInstance()->Passed(); });
    return dir;
}

// Runs skyport with the arguments; its output goes to <dir>/<name>.out and .err.
inline Run RunGame(const std::filesystem::path& dir, const std::string& arguments, const std::string& name)
{
    const auto out = dir / (name + ".out");
    const auto err = dir / (name + ".err");
    const std::string command
        = std::string(SKYPORT_EXECUTABLE) + " " + arguments + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

} // namespace GameProcess
