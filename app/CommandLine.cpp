#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace Skyport {

ParseResult ParseCommandLine(int argc, const char* const* argv)
{
    CLI::App app{"Skyport Drift: arcade drift racing.", "skyport"};
    CommandLine options;
    int frames = 0;
    std::uint32_t seed = 0;
    std::string saveDir, dataDir, screenshot;

    app.add_flag("--headless", options.headless, "Run without a window, sound card or GPU");
    auto* framesOption = app.add_option("--frames", frames, "Exit after N frames")->check(CLI::PositiveNumber);
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--save-dir", saveDir, "Folder for preferences, saves and the log");
    app.add_option("--data-dir", dataDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", screenshot, "Write the last frame as a PNG file");
    app.add_flag("--trace", options.trace, "Print game state changes and race results to standard output");
    app.add_flag("--autopilot", options.autopilot, "Steer the player's car by the computer drivers' rule and press play");
    int races = 0;
    auto* racesOption = app.add_option("--races", races, "Exit after N completed races")->check(CLI::PositiveNumber);
    std::string trial;
    auto* trialOption = app.add_option("--trial", trial, "Test driver: run this trial's stage instead of the first race");
    app.add_option("--stage", options.stage, "The trial stage to run, from 1 (with --trial)")
        ->check(CLI::PositiveNumber)
        ->needs(trialOption);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        std::cerr << "skyport: " << error.what() << "\n\n" << app.help();
        return {std::nullopt, 2};
    }
    if (framesOption->count() > 0)
        options.frames = frames;
    if (seedOption->count() > 0)
        options.seed = seed;
    if (racesOption->count() > 0)
        options.races = races;
    if (trialOption->count() > 0)
        options.trial = trial;
    options.saveDir = saveDir.empty() ? DefaultSaveDir() : std::filesystem::path(saveDir);
    options.dataDir = dataDir;
    options.screenshot = screenshot;
    return {options, 0};
}

std::filesystem::path DefaultSaveDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "skyport";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "skyport";
    return std::filesystem::current_path() / "skyport-data";
}

std::filesystem::path DefaultDataDir(const std::filesystem::path& executable)
{
    std::error_code ignored;
    const auto installed = executable.parent_path() / ".." / "share" / "skyport" / "data";
    if (std::filesystem::is_directory(installed, ignored))
        return std::filesystem::weakly_canonical(installed, ignored);
    return SKYPORT_SOURCE_DATA_DIR;
}

} // namespace Skyport
