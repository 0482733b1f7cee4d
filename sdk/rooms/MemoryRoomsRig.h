#pragma once

#include "sdk/rooms/MemoryNetwork.h"
#include "sdk/rooms/MemoryTransport.h"
#include "sdk/rooms/RoomClient.h"
#include "sdk/rooms/RoomServer.h"

#include <memory>
#include <string>
#include <vector>

namespace Sdk::Rooms {

// A room server and any number of clients on one memory network, driven by a
// virtual clock: the fixture of session tests and benchmarks. Step moves time
// on and updates the server, then every client, in order, so a run depends on
// the seed alone.
class MemoryRoomsRig {
public:
    static constexpr const char* ServerAddress = "rooms-server";

    explicit MemoryRoomsRig(TemplateRegistry registry, RoomServerOptions options = {}, std::uint64_t seed = 1)
        : _network(seed)
        , _serverTransport(_network.Listen(ServerAddress))
        , _server(*_serverTransport, std::move(registry), WithSeed(options, seed))
    {
    }

    MemoryNetwork& Network() { return _network; }
    RoomServer& Server() { return _server; }

    // A new client; its address is what the server sees ("client-N" by default).
    RoomClient& AddClient(std::string address = {})
    {
        auto entry = std::make_unique<Entry>();
        entry->address = address.empty() ? "client-" + std::to_string(_clients.size() + 1) : address;
        entry->transport = _network.CreateClient(entry->address);
        entry->client = std::make_unique<RoomClient>(*entry->transport);
        _clients.push_back(std::move(entry));
        return *_clients.back()->client;
    }
    RoomClient& Client(std::size_t index) { return *_clients.at(index)->client; }
    std::size_t ClientCount() const { return _clients.size(); }
    bool Alive(std::size_t index) const { return _clients.at(index) && _clients.at(index)->client; }

    // Ends a client as a crash would: no goodbye; the server notices when the
    // link times out (after `timeoutMs`).
    void Crash(std::size_t index, int timeoutMs = 1000)
    {
        if (!_clients.at(index))
            return;
        _network.Sever(_clients[index]->address, timeoutMs);
        _clients[index].reset();
    }

    static SessionOptions Options(std::string userId)
    {
        SessionOptions options;
        options.serverAddress = ServerAddress;
        options.userId = std::move(userId);
        return options;
    }

    // Starts the client's session and steps until it completes (at most 15 s
    // of virtual time).
    StartResult Join(RoomClient& client, SessionOptions options)
    {
        StartResult result;
        bool done = false;
        client.StartSession(options, [&](const StartResult& r) {
            result = r;
            done = true;
        });
        RunUntil([&] { return done; }, 15000);
        return result;
    }
    StartResult Join(RoomClient& client) { return Join(client, Options("user")); }

    void Step(int ms = 5)
    {
        _network.Advance(ms);
        _server.Update();
        for (auto& entry : _clients) {
            if (entry)
                entry->client->Update();
        }
    }

    void RunFor(int ms, int stepMs = 5)
    {
        for (int t = 0; t < ms; t += stepMs)
            Step(stepMs);
    }

    // Steps until the condition holds; false when it still fails after maxMs.
    template <typename Condition> bool RunUntil(Condition condition, int maxMs = 5000, int stepMs = 5)
    {
        for (int t = 0; t <= maxMs; t += stepMs) {
            if (condition())
                return true;
            Step(stepMs);
        }
        return condition();
    }

private:
    struct Entry {
        std::string address;
        std::unique_ptr<MemoryTransport> transport;
        std::unique_ptr<RoomClient> client;
        ~Entry() { client.reset(); } // the client says goodbye through its transport
    };

    static RoomServerOptions WithSeed(RoomServerOptions options, std::uint64_t seed)
    {
        if (options.seed == 0)
            options.seed = seed;
        return options;
    }

    MemoryNetwork _network;
    std::unique_ptr<MemoryTransport> _serverTransport;
    RoomServer _server;
    std::vector<std::unique_ptr<Entry>> _clients;
};

} // namespace Sdk::Rooms
