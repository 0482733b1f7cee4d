/*
 * Runs whole online sessions in one process, without sockets or real waiting. AddClient builds a
 * session service whose transport comes from the shared memory network; Step then advances the
 * clock and updates the server before the clients, and RunUntil and RunFor repeat it. The scripted
 * doubles are plain data that a test changes between steps. Crash and KillServer leave an empty
 * pointer behind, which Step checks for.
 */
#pragma once

// Test helpers of the online races: scripted account, gate and analytics, and an in-memory room server with a virtual clock that any
// number of session services join.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/OnlineConfig.h"
#include "online/IAccountService.h"
#include "online/IOnlineGateService.h"
#include "online/NetworkService.h"
#include "online/OnlineGateService.h"
#include "online/NetworkTemplates.h"
#include "platform/IOnlineAnalytics.h"
#include "sdk/rooms/MemoryNetwork.h"
#include "sdk/rooms/MemoryTransport.h"
#include "sdk/rooms/RoomClient.h"
#include "sdk/rooms/RoomServer.h"

namespace CodeBase::Online::Testing {

// Sign-in and the offer do nothing here; a test sets id and unlocked itself.
class ScriptedAccount final : public IAccountService {
public:
    std::string id = "player-1";
    bool unlocked = true;
    const std::string& PlayerId() const override { return id; }
    bool Unlocked() const override { return unlocked; }
    void EnsureSignedIn() override { }
    void RequestOffer() override { }
};

class ScriptedGate final : public IOnlineGateService {
public:
    std::string current = "1.2";
    std::string minimum;
    bool remoteEnabled = true;
    const std::string& Current() const override { return current; }
    std::string MinOnlineVersion() const override { return minimum; }
    bool RemoteEnabled() const override { return remoteEnabled; }
    bool OnlineSupported() const override
    {
        // An empty minimum sets no lower bound. Otherwise the real service's Compare decides, so
        // both follow the same version order. remoteEnabled plays no part in this answer.
        return minimum.empty() || OnlineGateService::Compare(current, minimum) >= 0;
    }
};

// Turns each call into one string, in call order, so a test can compare the whole sequence.
// MatchJoined drops its number, so that entry is the same for any value.
class RecordingOnlineAnalytics final : public Platform::IOnlineAnalytics {
public:
    std::vector<std::string> events;
    void MatchRequested() override { events.push_back("match:start"); }
    void MatchJoined(float) override { events.push_back("match:joined"); }
    void RaceStarted(int humans, int bots) override
    {
        events.push_back("race:start " + std::to_string(humans) + " " + std::to_string(bots));
    }
    void RaceFinished(int place) override { events.push_back("race:finish " + std::to_string(place)); }
    void RaceLost() override { events.push_back("race:eliminated"); }
    void Failed(std::string_view reason) override { events.push_back("error:" + std::string(reason)); }
};

// A room server on a memory network and session services joining it; Step
// moves the virtual clock and pumps the server and every service.
class MemoryRooms {
public:
    static constexpr const char* ServerAddress = "rooms-server";

    // One seed drives the network and, unless the options bring their own, the server too.
    explicit MemoryRooms(Sdk::Rooms::RoomServerOptions options = {}, std::uint64_t seed = 7)
        : _network(seed)
        , _serverTransport(_network.Listen(ServerAddress))
        , _server(std::make_unique<Sdk::Rooms::RoomServer>(*_serverTransport, NetworkTemplates::Registry(),
              WithSeed(options, seed)))
    {
    }

    // The service is declared last and so destroyed first, while the objects handed to its
    // constructor still exist.
    struct Client {
        ScriptedAccount account;
        ScriptedGate gate;
        RecordingOnlineAnalytics analytics;
        StaticData::OnlineConfig config;
        std::unique_ptr<NetworkService> network;
    };

    Client& AddClient(StaticData::OnlineConfig config = Enabled())
    {
        // Each client lives on the heap, so the references given to its service and to the caller
        // stay valid when _clients grows.
        auto client = std::make_unique<Client>();
        client->config = std::move(config);
        // Addresses count from 1 while indexes count from 0: index 0 is "client-1". Crash rebuilds
        // the address by the same rule.
        const std::string address = "client-" + std::to_string(_clients.size() + 1);
        NetworkSettings settings;
        settings.roomsServer = ServerAddress;
        // The factory keeps a pointer to this rig, so the rig must stay in place as long as its
        // clients.
        settings.transportFactory = [this, address]() -> std::unique_ptr<Sdk::Rooms::ITransport> {
            return _network.CreateClient(address);
        };
        client->network = std::make_unique<NetworkService>(
            client->config, client->account, client->gate, client->analytics, nullptr, std::move(settings));
        _clients.push_back(std::move(client));
        return *_clients.back();
    }

    static StaticData::OnlineConfig Enabled()
    {
        StaticData::OnlineConfig config;
        config.Enabled = true;
        config.FillWithBots = true;
        return config;
    }

    Sdk::Rooms::MemoryNetwork& Network() { return _network; }
    Sdk::Rooms::RoomServer& Server() { return *_server; }

    void Step(int ms = 10)
    {
        _network.Advance(ms);
        if (_server)
            _server->Update();
        for (auto& client : _clients) {
            if (client && client->network)
                client->network->Update();
        }
        if (afterStep)
            afterStep();
    }
    // The condition is tested before the first step, so one that already holds costs no time.
    // stepMs must be above zero, as it alone moves the loop on.
    template <typename Condition> bool RunUntil(Condition condition, int maxMs = 10000, int stepMs = 10)
    {
        for (int t = 0; t <= maxMs; t += stepMs) {
            if (condition())
                return true;
            Step(stepMs);
        }
        return condition();
    }
    // Time is rounded up to whole steps: 25 ms in steps of 10 runs three steps, 30 ms.
    void RunFor(int ms, int stepMs = 10)
    {
        for (int t = 0; t < ms; t += stepMs)
            Step(stepMs);
    }
    // The client's process dies: no goodbye; the server times its link out.
    void Crash(std::size_t index, int timeoutMs = 1000)
    {
        // The link is cut before the service is destroyed, so its destructor cannot say goodbye.
        // The emptied slot stays, which keeps later indexes and addresses unchanged.
        _network.Sever("client-" + std::to_string(index + 1), timeoutMs);
        _clients.at(index).reset();
    }
    // The server goes away without a word.
    void KillServer()
    {
        _network.Sever(ServerAddress, 500);
        // The server was built on a reference to the transport, so it has to go first.
        _server.reset();
        _serverTransport.reset();
    }

    // Called after every step (the race world's frame in its tests).
    std::function<void()> afterStep;

private:
    static Sdk::Rooms::RoomServerOptions WithSeed(Sdk::Rooms::RoomServerOptions options, std::uint64_t seed)
    {
        // A seed of 0 counts as not set.
        if (options.seed == 0)
            options.seed = seed;
        return options;
    }

    // Members are built in this order and destroyed in reverse: the transport needs the network,
    // and the server needs the transport.
    Sdk::Rooms::MemoryNetwork _network;
    std::unique_ptr<Sdk::Rooms::MemoryTransport> _serverTransport;
    std::unique_ptr<Sdk::Rooms::RoomServer> _server;
    std::vector<std::unique_ptr<Client>> _clients;
};

} // namespace CodeBase::Online::Testing
