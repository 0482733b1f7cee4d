#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Skyport {

struct CommandLine {
    bool headless = false;
    std::optional<int> frames; // run this many frames, then exit
    std::optional<std::uint32_t> seed; // seeds the global generator
    std::filesystem::path saveDir; // preferences and the log
    std::filesystem::path dataDir; // authored content
    std::filesystem::path screenshot; // written after the last frame
    bool trace = false; // state changes (and race results) on stdout
    bool autopilot = false; // the computer drivers' steering drives the player's car, and play is pressed
    std::optional<int> races; // exit after this many completed races
    std::optional<std::string> trial; // run this trial's stage (--stage) instead of the first race
    int stage = 1; // the trial stage's number, from 1
};

// Either the options, or the exit code to leave with at once (0 after --help,
// 2 after a bad option; usage has been printed then).
struct ParseResult {
    std::optional<CommandLine> options;
    int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// Where saves go when --save-dir is not given: $XDG_DATA_HOME/skyport, else
// ~/.local/share/skyport, else ./skyport-data.
std::filesystem::path DefaultSaveDir();

// Where content is found when --data-dir is not given: the installed data
// beside the executable, else the source tree's data/.
std::filesystem::path DefaultDataDir(const std::filesystem::path& executable);

} // namespace Skyport
