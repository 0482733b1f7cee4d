// skyport-impair: sits between game clients and a room server on loopback
// and treats the datagrams as a poor mobile link would, in both directions:
//
//     build/app/skyport-rooms --bind 127.0.0.1:27815 &
//     build/tools/impairment-proxy/skyport-impair --upstream 127.0.0.1:27815
//         --bind 127.0.0.1:27816 --loss 0.05 --latency 100 --jitter 100 --reorder 0.02
//         (one line)
//     skyport --rooms 127.0.0.1:27816        (each game window)
//
// --latency 100 --jitter 100 gives 150 +- 50 ms one way. Loopback only.
// Stops on SIGTERM or Ctrl-C and prints what it did.
#include "sdk/rooms/MemoryNetwork.h"
#include "sdk/rooms/UdpImpairmentProxy.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Loopback link impairment between Skyport Drift clients and skyport-rooms.", "skyport-impair"};
    std::string upstream = "127.0.0.1:27815";
    std::string bind = "127.0.0.1:27816";
    Sdk::Rooms::LinkConditions link;
    std::uint64_t seed = 1;
    app.add_option("--upstream", upstream, "The room server, HOST:PORT on loopback")->capture_default_str();
    app.add_option("--bind", bind, "Where the clients connect, HOST:PORT on loopback")->capture_default_str();
    app.add_option("--loss", link.loss, "Chance a datagram is lost, 0..1")->check(CLI::Range(0.0, 1.0));
    app.add_option("--latency", link.latencyMs, "Fixed one-way delay, ms")->check(CLI::Range(0, 5000));
    app.add_option("--jitter", link.jitterMs, "Extra one-way delay, uniform 0..N ms")->check(CLI::Range(0, 5000));
    app.add_option("--reorder", link.reorder, "Chance a datagram is held back and overtaken, 0..1")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--seed", seed, "Seed of the impairments")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    struct sigaction action { };
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    Sdk::Rooms::UdpImpairmentProxy proxy;
    if (!proxy.Start(upstream, link, seed, bind))
        return 1;
    std::printf("skyport-impair: clients connect to %s\n", proxy.Address().c_str());
    std::fflush(stdout);
    while (stopRequested == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto stats = proxy.GetStats();
    proxy.Stop();
    std::printf("skyport-impair: forwarded %llu, lost %llu, reordered %llu, refused %llu\n",
        static_cast<unsigned long long>(stats.forwarded), static_cast<unsigned long long>(stats.lost),
        static_cast<unsigned long long>(stats.reordered), static_cast<unsigned long long>(stats.refused));
    return 0;
}
