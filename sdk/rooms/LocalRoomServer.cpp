/*
 * Runs a RoomServer and its ENet transport on a background thread, while the owning thread starts
 * it, stops it and reads copies of its state. Start launches the thread and blocks until it
 * reports the bound port; the thread then alternates updates with short waits until the stop flag
 * is set. The two sides meet in one Shared block: atomics carry the flags, the mutex guards the
 * statistics and room list, and port and host are touched by the owning thread alone.
 */
#include "sdk/rooms/LocalRoomServer.h"

#include "sdk/rooms/EnetTransport.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace Sdk::Rooms {

struct LocalRoomServer::Shared {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    std::uint16_t port = 0;
    std::string host;
    mutable std::mutex mutex;
    RoomServerStats stats;
    std::vector<RoomSummary> rooms;
};

LocalRoomServer::LocalRoomServer()
    : _shared(std::make_shared<Shared>())
{
}

LocalRoomServer::~LocalRoomServer()
{
    Stop();
}

bool LocalRoomServer::Start(TemplateRegistry registry, RoomServerOptions options, std::string bindAddress)
{
    // The thread stays joinable until Stop joins it, and assigning over a joinable std::thread
    // would terminate the process.
    if (_shared->thread.joinable())
        return false;
    // A previous Stop leaves this true, which would end the new serving loop at once.
    _shared->stop = false;
    std::promise<std::uint16_t> bound;
    auto port = bound.get_future();
    auto shared = _shared;
    _shared->thread = std::thread(
        [shared, bound = std::move(bound), bindAddress, registry = std::move(registry), options]() mutable {
            auto transport = EnetTransport::Listen(bindAddress);
            if (!transport) {
                // Port 0 stands for failure: Start sees it, joins this thread and returns false.
                bound.set_value(0);
                return;
            }
            // Declared after the transport it refers to, so it is destroyed first.
            RoomServer server(*transport, std::move(registry), options);
            // Set before the promise is fulfilled, so Running() already holds when Start returns
            // true.
            shared->running = true;
            bound.set_value(transport->Port());
            std::int64_t nextSnapshot = 0;
            while (!shared->stop) {
                server.Update();
                if (transport->NowMs() >= nextSnapshot) {
                    // Counted from the current time, so a slow pass delays later copies instead of
                    // bunching them: one taken at 1000 puts the next at 1100 or later.
                    nextSnapshot = transport->NowMs() + 100;
                    std::lock_guard lock(shared->mutex);
                    shared->stats = server.Stats();
                    shared->rooms = server.Rooms();
                }
                transport->Wait(2);
            }
            server.Shutdown();
            // Give the goodbyes a moment to leave; never longer than half a second.
            const std::int64_t until = transport->NowMs() + 500;
            while (server.ConnectionCount() > 0 && transport->NowMs() < until) {
                server.Update();
                transport->Wait(2);
            }
            {
                std::lock_guard lock(shared->mutex);
                shared->stats = server.Stats();
                // The final statistics stay readable after Stop, but the room list becomes empty.
                shared->rooms.clear();
            }
            shared->running = false;
        });
    const std::uint16_t boundPort = port.get();
    if (boundPort == 0) {
        _shared->thread.join();
        return false;
    }
    _shared->port = boundPort;
    const auto colon = bindAddress.rfind(':');
    _shared->host = colon == std::string::npos ? bindAddress : bindAddress.substr(0, colon);
    // The wildcard address is for binding; Address() must give clients one they can connect to.
    if (_shared->host == "0.0.0.0")
        _shared->host = "127.0.0.1";
    Engine::Log::Info("Rooms", fmt::format("room server listening on {}:{}", _shared->host, boundPort));
    return true;
}

void LocalRoomServer::Stop()
{
    // Makes a second Stop harmless, such as the destructor's after an explicit call.
    if (!_shared->thread.joinable())
        return;
    _shared->stop = true;
    _shared->thread.join();
    Engine::Log::Info("Rooms", "room server stopped");
}

bool LocalRoomServer::Running() const
{
    return _shared->running;
}
std::uint16_t LocalRoomServer::Port() const
{
    return _shared->port;
}
std::string LocalRoomServer::Address() const
{
    return fmt::format("{}:{}", _shared->host, _shared->port);
}

RoomServerStats LocalRoomServer::Stats() const
{
    std::lock_guard lock(_shared->mutex);
    return _shared->stats;
}

std::vector<RoomSummary> LocalRoomServer::Rooms() const
{
    std::lock_guard lock(_shared->mutex);
    return _shared->rooms;
}

} // namespace Sdk::Rooms
