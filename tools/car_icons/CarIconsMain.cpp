// skyport-car-icons: renders an icon of every car model and of every body kit
// of the models that have several, into a folder of PNGs.
//
//     skyport-car-icons --out icons [--data data] [--size 512] [--models-only]
//
// Without a display it renders through SDL's offscreen driver.

#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "game/CarIconTool.h"

int main(int argc, char** argv)
{
    CodeBase::Infrastructure::CarIconTool::Options options;
    options.dataDir = SKYPORT_SOURCE_DATA_DIR;
    std::string out, data;
    bool modelsOnly = false;
    CLI::App app{"Renders the shop's car icons"};
    app.add_option("--out", out, "Folder the icons are written to")->required();
    app.add_option("--data", data, "The game's data folder");
    app.add_option("--size", options.size, "Icon size in pixels")->check(CLI::Range(64, 2048));
    app.add_flag("--models-only", modelsOnly, "Only the model icons, no body kits");
    CLI11_PARSE(app, argc, argv);
    options.outDir = out;
    if (!data.empty())
        options.dataDir = data;
    options.bodyKits = !modelsOnly;

    const bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!haveDisplay && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int written = CodeBase::Infrastructure::CarIconTool::Run(options);
    if (written < 0)
        return 1;
    std::cout << written << " icons written to " << options.outDir.string() << "\n";
    return 0;
}
