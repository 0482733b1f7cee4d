#pragma once

#include "sdk/rooms/RoomServer.h"
#include "sdk/rooms/TemplateRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Rooms {

// A room server over ENet on a thread of its own: what `skyport-rooms` runs,
// and what the game starts on loopback when no server address is configured,
// so online play works out of the box. Every method is called from the owning
// thread; the server thread owns its ENet host and the RoomServer.
class LocalRoomServer {
public:
    LocalRoomServer();
    ~LocalRoomServer(); // stops the server
    LocalRoomServer(const LocalRoomServer&) = delete;
    LocalRoomServer& operator=(const LocalRoomServer&) = delete;

    // Binds `bindAddress` ("127.0.0.1:0" picks a free loopback port) and starts
    // serving. False, with a log line, when the address cannot be bound or a
    // server is already running.
    bool Start(TemplateRegistry registry, RoomServerOptions options = {}, std::string bindAddress = "127.0.0.1:0");

    // Tells every client the server is going, closes the connections (waiting
    // up to half a second for them to hear it) and joins the thread.
    void Stop();

    bool Running() const;
    std::uint16_t Port() const;
    std::string Address() const; // "127.0.0.1:PORT", for SessionOptions::serverAddress

    // Copies taken by the server thread a few times a second.
    RoomServerStats Stats() const;
    std::vector<RoomSummary> Rooms() const;

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

} // namespace Sdk::Rooms
