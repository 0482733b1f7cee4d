/*
 * Turns the arguments of the program into a CommandLine, or into the exit code to leave with, and
 * finds the folders used when none are named. ParseCommandLine fills in the default save folder
 * itself but leaves dataDir empty when --data-dir is absent. The caller then passes the result of
 * ExecutablePath to DefaultDataDir, which tests each candidate folder with IsContentDir. No state
 * is kept between calls.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/prefs/FilePreferenceStore.h"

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
    app.add_flag("--watch-replay", options.watchReplay,
        "With --autopilot: press the replay button of each result screen that offers one and watch it to the end");
    app.add_flag("--online", options.online, "With --autopilot: search for an online race instead of the campaign");
    app.add_option("--rooms", options.rooms, "Online room server HOST:PORT (default: the online config's, else one in the game)")
        ->check([](const std::string& value) {
            // The last colon divides host from port, so a host that itself contains colons keeps
            // them.
            const auto colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == value.size())
                return std::string("expected HOST:PORT");
            const std::string port = value.substr(colon + 1);
            // Digits and length are tested before std::stoi, which would throw on letters or on a
            // number too big for int. With five digits at most it sees 99999 or less, and the
            // range test then refuses that.
            if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5 || std::stoi(port) > 65535
                || std::stoi(port) == 0)
                return std::string("the port must be 1..65535");
            // CLI11 takes an empty string from a check as success and other text as the error
            // message.
            return std::string();
        });
    int races = 0;
    auto* racesOption = app.add_option("--races", races, "Exit after N completed races")->check(CLI::PositiveNumber);
    std::string consent;
    auto* consentOption = app.add_option("--consent", consent,
                                "Privacy consent at first start: ask (the dialogs), or answer yes or no at once")
                              ->check(CLI::IsMember({"ask", "yes", "no"}));
    std::string trial;
    auto* trialOption = app.add_option("--trial", trial, "Test driver: run this trial's stage instead of the first race");
    app.add_option("--stage", options.stage, "The trial stage to run, from 1 (with --trial)")
        ->check(CLI::PositiveNumber)
        ->needs(trialOption);

    try {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help
        // would end with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        std::cerr << "skyport: " << error.what() << "\n\n" << app.help();
        return {std::nullopt, 2};
    }
    // The count tells an option given from one left out, which the value cannot: --seed 0 sets a
    // seed of 0, while no --seed leaves the optional empty and the game draws its own.
    if (framesOption->count() > 0)
        options.frames = frames;
    if (seedOption->count() > 0)
        options.seed = seed;
    if (racesOption->count() > 0)
        options.races = races;
    if (consentOption->count() > 0)
        options.consent = consent;
    if (trialOption->count() > 0)
        options.trial = trial;
    options.saveDir = saveDir.empty() ? DefaultSaveDir() : std::filesystem::path(saveDir);
    options.dataDir = dataDir;
    options.screenshot = screenshot;
    return {options, 0};
}

std::filesystem::path DefaultSaveDir()
{
    return Engine::FilePreferenceStore::DefaultFolder();
}

std::filesystem::path ExecutablePath(const char* argv0)
{
    std::error_code error;
    // The error_code overload reports a missing or unreadable link without throwing, which lets
    // the argv0 fallback run.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute())
        return self;
    if (argv0 == nullptr || *argv0 == '\0')
        return {};
    return std::filesystem::absolute(argv0, error);
}

bool IsContentDir(const std::filesystem::path& dir)
{
    std::error_code ignored;
    // An empty path joined with StaticData would be relative and test the working directory, so it
    // is refused first. Errors count as no content.
    return !dir.empty() && std::filesystem::is_directory(dir / "StaticData", ignored);
}

std::filesystem::path DefaultDataDir(const std::filesystem::path& executable)
{
    // The install keeps the programs and the content apart by a fixed relative
    // path, so an installed tree can be moved (or unpacked from the package
    // anywhere) and still find its content.
    std::error_code ignored;
    if (!executable.empty()) {
        // For a program at /usr/games/skyport this looks in /usr/share/games/skyport.
        const auto installed = executable.parent_path() / SKYPORT_INSTALLED_DATA_DIR;
        if (IsContentDir(installed))
            return std::filesystem::weakly_canonical(installed, ignored);
    }
    const std::filesystem::path source = SKYPORT_SOURCE_DATA_DIR;
    if (IsContentDir(source))
        return source;
    // main takes the empty path as no content found, logs an error and exits with 1.
    return {};
}

} // namespace Skyport
