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
    // --consent: "ask" shows the game's consent dialogs and waits for the
    // player; "yes" or "no" answers them at once with that personalised-ads
    // answer. Unset: ask in a played windowed run, "no" in a headless, driven
    // (--autopilot, --races) or --screenshot run.
    std::optional<std::string> consent;
    bool watchReplay = false; // with --autopilot: the result screen's replay is watched to its end first
    bool online = false; // with --autopilot: race online (the lobby's search) instead of the campaign
    std::string rooms; // HOST:PORT of the online room server; empty: the online config's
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

// Where saves go when --save-dir is not given: the preference store's default
// folder, $XDG_DATA_HOME/skyport or ~/.local/share/skyport
// (Engine::FilePreferenceStore::DefaultFolder).
std::filesystem::path DefaultSaveDir();

// The running program's own file (/proc/self/exe), so a game started through
// $PATH or a desktop entry still knows where it was installed; `argv0` made
// absolute where that link cannot be read.
std::filesystem::path ExecutablePath(const char* argv0);

// Where content is found when --data-dir is not given: the installed content
// (share/games/skyport beside the games/ folder holding `executable`), else
// the source tree's data/ of the build that made it. Empty when neither holds
// the game's content.
std::filesystem::path DefaultDataDir(const std::filesystem::path& executable);

// Whether `dir` holds the game's content (its StaticData/ folder).
bool IsContentDir(const std::filesystem::path& dir);

} // namespace Skyport
