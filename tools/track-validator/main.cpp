// track-validator: builds races of both location plans from a data folder
// and checks every track (see TrackValidator.h). Exit status 0 only when
// every check holds, 1 when any fails, 2 for a bad command line.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/base/Log.h"
#include "tools/track-validator/TrackValidator.h"

int main(int argc, char** argv)
{
    using CodeBase::Data::LocationType;
    CLI::App app{"Builds races of the SkyCity and Port plans headless and checks every track."};
    std::string dataDir = SKYPORT_DATA_DIR;
    std::string races = "1-300";
    std::string location = "all";
    app.add_option("--data-dir", dataDir, "data folder with the track record and the part templates")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    app.add_option("--races", races, "races to build: 1-300, 12 or 1-30,50")->capture_default_str();
    app.add_option("--location", location, "SkyCity, Port or all")
        ->capture_default_str()
        ->check(CLI::IsMember({"SkyCity", "Port", "all"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }

    CodeBase::Tools::TrackValidatorOptions options;
    options.DataDir = dataDir;
    const auto parsed = CodeBase::Tools::TrackValidator::ParseRaces(races);
    if (!parsed) {
        std::cerr << "--races: expected race numbers from 1 like 1-300, 12 or 1-30,50; got '" << races << "'\n";
        return 2;
    }
    options.Races = *parsed;
    if (location == "SkyCity")
        options.Locations = {LocationType::SkyCity};
    else if (location == "Port")
        options.Locations = {LocationType::Port};

    // The game code's log lines are collected by the validator; only its own
    // report goes out.
    CodeBase::Tools::TrackValidator validator(options);
    Engine::Log::SetStderrEnabled(false);
    const int failures = validator.Run(std::cout);
    Engine::Log::SetStderrEnabled(true);
    return failures == 0 ? 0 : 1;
}
