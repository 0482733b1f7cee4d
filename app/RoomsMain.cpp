// skyport-rooms: the online room server. Listens on --bind (loopback by
// default), logs rooms and players, and stops cleanly on SIGTERM or SIGINT.
#include "sdk/rooms/LocalRoomServer.h"
#include "sdk/rooms/TemplateRegistry.h"

#include "engine/base/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

// The game's networked templates, as its online code registers them: the
// player's car, a bot car (both one 59-word block and the elimination request
// with one argument) and the race state (one 17-word block). A file given with
// --templates replaces them.
Sdk::Rooms::TemplateRegistry GameTemplates()
{
    using namespace Sdk::Rooms;
    TemplateRegistry registry;
    const RpcSignature requestElimination{0, 1, 1};
    registry.Add({1, "NetworkedPlayerCar", {59}, {requestElimination}, 1});
    registry.Add({2, "NetworkedOpponentCar", {59}, {requestElimination}, 3});
    registry.Add({3, "RaceState", {17}, {}, 1});
    return registry;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Skyport Drift room server.", "skyport-rooms"};
    std::string bind = "127.0.0.1:27815";
    std::string templatesPath;
    int tickRate = 60;
    std::uint64_t seed = 0;
    app.add_option("--bind", bind, "Address to listen on, HOST:PORT")->capture_default_str();
    app.add_option("--templates", templatesPath, "JSON file of the networked object templates")
        ->check(CLI::ExistingFile);
    app.add_option("--tick-rate", tickRate, "Room ticks per second")->check(CLI::Range(1, 240))->capture_default_str();
    app.add_option("--seed", seed, "Seed of the room names (0: drawn from the system); tests pin the rooms' tracks so");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    Sdk::Rooms::TemplateRegistry registry = GameTemplates();
    if (!templatesPath.empty()) {
        std::ifstream file(templatesPath);
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        auto loaded = Sdk::Rooms::TemplateRegistry::FromJson(text.str(), &error);
        if (!loaded) {
            Engine::Log::Error("Rooms", fmt::format("cannot read {}: {}", templatesPath, error));
            return 1;
        }
        registry = std::move(*loaded);
    }

    struct sigaction action { };
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    Sdk::Rooms::RoomServerOptions options;
    options.tickRate = static_cast<std::uint16_t>(tickRate);
    options.seed = seed;
    Sdk::Rooms::LocalRoomServer server;
    if (!server.Start(std::move(registry), options, bind))
        return 1;
    while (stopRequested == 0 && server.Running())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Stop();
    return 0;
}
