/*
 * Relays UDP datagrams between clients and a server on loopback while dropping, delaying and
 * reordering them. One thread runs Impl::Run, which drains the sockets without blocking, lets
 * Enqueue decide each datagram's fate and due time, and sends whatever has come due. Each client
 * is known by its source address and gets a separate upstream socket, so an answer arriving on
 * that socket identifies its client. Start finishes all setup before the thread begins, and Stop
 * joins the thread before the sockets are destroyed. The mutex lets GetStats read the counters
 * while the relay runs.
 */
#include "sdk/rooms/UdpImpairmentProxy.h"

#include "engine/base/Log.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <arpa/inet.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Sdk::Rooms {
namespace {

constexpr std::size_t MaxClients = 64;
constexpr std::size_t MaxQueued = 4096; // datagrams in flight, both ways together
constexpr std::size_t MaxDatagram = 4096;

bool ParseLoopback(const std::string& text, ENetAddress& address)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    unsigned port = 0;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, port);
    if (error != std::errc() || end != last || port > 65535)
        return false;
    if (enet_address_set_host_ip(&address, text.substr(0, colon).c_str()) != 0)
        return false;
    address.port = static_cast<enet_uint16>(port);
    // ENet keeps the host in network byte order, so it is swapped before its first octet is
    // compared; the whole 127.x.x.x range passes.
    return (ntohl(address.host) >> 24) == 127;
}

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint64_t Key(const ENetAddress& a)
{
    // The port fills the low 16 bits and the host the bits above, so two different endpoints
    // cannot share a key.
    return (static_cast<std::uint64_t>(a.host) << 16) | a.port;
}

} // namespace

struct UdpImpairmentProxy::Impl {
    struct Client {
        ENetAddress address{};
        ENetSocket upstream = ENET_SOCKET_NULL;
    };
    struct Datagram {
        ENetSocket from = ENET_SOCKET_NULL;
        ENetAddress to{};
        std::vector<std::uint8_t> bytes;
    };

    ENetSocket listener = ENET_SOCKET_NULL;
    ENetAddress server{};
    std::uint16_t port = 0;
    LinkConditions conditions;
    // Random state, used only by the relay thread once it runs, as are the clients; neither needs
    // the mutex.
    std::uint64_t rng = 0;
    std::thread thread;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    Stats stats;
    std::map<std::uint64_t, Client> clients;
    std::multimap<std::int64_t, Datagram> queue;
    // Latest due time given to an in-order datagram, for each direction: 0 towards the server, 1
    // towards the clients.
    std::int64_t lastInOrder[2] = {0, 0};

    // Advances the state and mixes its bits, then scales the top 53 bits into a double from 0 up
    // to but not including 1. Compared with "<", a probability of 0 therefore never fires and a
    // probability of 1 always does.
    double Uniform()
    {
        std::uint64_t z = (rng += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }

    // Draws loss first, then delay, then reordering, and copies the bytes because the caller
    // reuses its buffer for the next receive. A datagram that survives the loss draw but meets a
    // full queue counts as refused, not lost.
    void Enqueue(int direction, ENetSocket from, const ENetAddress& to, const std::uint8_t* data, std::size_t size)
    {
        std::lock_guard lock(mutex);
        if (Uniform() < conditions.loss) {
            ++stats.lost;
            return;
        }
        if (queue.size() >= MaxQueued) {
            ++stats.refused;
            return;
        }
        std::int64_t at = NowMs() + conditions.latencyMs;
        // Truncation makes the extra delay a whole number from 0 to jitterMs, both included.
        if (conditions.jitterMs > 0)
            at += static_cast<std::int64_t>(Uniform() * (conditions.jitterMs + 1));
        if (Uniform() < conditions.reorder) {
            // Held back so that later datagrams can overtake it: with a latency of 50 ms and no
            // jitter it is due after 50 + 25 + 20 = 95 ms. It leaves lastInOrder alone, otherwise
            // everything behind it would wait too.
            at += conditions.latencyMs / 2 + 20;
            ++stats.reordered;
        } else {
            // Keeps jitter from reordering by itself: if the previous datagram is due at 1060 and
            // this one drew 1052, it is raised to 1060. The multimap keeps equal keys in insertion
            // order, so they still leave in sequence.
            at = std::max(at, lastInOrder[direction]);
            lastInOrder[direction] = at;
        }
        queue.emplace(at, Datagram{from, to, std::vector<std::uint8_t>(data, data + size)});
    }

    static std::size_t Receive(ENetSocket socket, ENetAddress& from, std::uint8_t* data)
    {
        ENetBuffer buffer;
        buffer.data = data;
        buffer.dataLength = MaxDatagram;
        const int received = enet_socket_receive(socket, &from, &buffer, 1);
        // Errors and "nothing waiting" both become 0, which ends the caller's drain loop.
        return received > 0 ? static_cast<std::size_t>(received) : 0;
    }

    void Run()
    {
        std::uint8_t data[MaxDatagram];
        while (!stop) {
            bool busy = false;
            ENetAddress from{};
            // Clients to the server, each through its own upstream socket.
            for (std::size_t size; (size = Receive(listener, from, data)) > 0;) {
                busy = true;
                auto it = clients.find(Key(from));
                if (it == clients.end()) {
                    if (clients.size() >= MaxClients) {
                        std::lock_guard lock(mutex);
                        ++stats.refused;
                        continue;
                    }
                    Client client;
                    client.address = from;
                    client.upstream = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
                    // The datagram is dropped and no entry is stored, so the client's next
                    // datagram tries again and the map holds only real sockets.
                    if (client.upstream == ENET_SOCKET_NULL)
                        continue;
                    enet_socket_set_option(client.upstream, ENET_SOCKOPT_NONBLOCK, 1);
                    it = clients.emplace(Key(from), client).first;
                }
                Enqueue(0, it->second.upstream, server, data, size);
            }
            // The server's answers back to their clients.
            for (auto& [key, client] : clients) {
                for (std::size_t size; (size = Receive(client.upstream, from, data)) > 0;) {
                    busy = true;
                    // Sent through the listener, so the client sees the answer come from the
                    // address it talks to.
                    Enqueue(1, listener, client.address, data, size);
                }
            }
            // Due datagrams are moved out under the lock and sent after it is released, so
            // GetStats never waits for a socket call.
            std::vector<Datagram> due;
            {
                std::lock_guard lock(mutex);
                const std::int64_t now = NowMs();
                while (!queue.empty() && queue.begin()->first <= now) {
                    due.push_back(std::move(queue.begin()->second));
                    queue.erase(queue.begin());
                    ++stats.forwarded;
                }
            }
            for (auto& d : due) {
                ENetBuffer buffer;
                buffer.data = d.bytes.data();
                buffer.dataLength = d.bytes.size();
                enet_socket_send(d.from, &d.to, &buffer, 1);
            }
            // Sleeps only after a pass with nothing received or sent, which avoids spinning
            // without slowing a burst.
            if (!busy && due.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Needs the relay thread to have ended, since that thread uses these sockets. It also cleans
    // up after a Start that failed halfway.
    ~Impl()
    {
        for (auto& [key, client] : clients)
            enet_socket_destroy(client.upstream);
        if (listener != ENET_SOCKET_NULL)
            enet_socket_destroy(listener);
    }
};

UdpImpairmentProxy::UdpImpairmentProxy() = default;
UdpImpairmentProxy::~UdpImpairmentProxy()
{
    Stop();
}

bool UdpImpairmentProxy::Start(
    const std::string& upstream, LinkConditions conditions, std::uint64_t seed, const std::string& bindAddress)
{
    if (_impl)
        return false;
    auto impl = std::make_unique<Impl>();
    ENetAddress bind{};
    if (enet_initialize() != 0 || !ParseLoopback(upstream, impl->server) || !ParseLoopback(bindAddress, bind)) {
        Engine::Log::Error(
            "Rooms", fmt::format("impairment proxy: {} or {} is not a loopback HOST:PORT", upstream, bindAddress));
        return false;
    }
    impl->listener = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    // Reads back the actual port, because binding to port 0 lets the system choose one.
    ENetAddress bound{};
    if (impl->listener == ENET_SOCKET_NULL || enet_socket_bind(impl->listener, &bind) != 0
        || enet_socket_get_address(impl->listener, &bound) != 0) {
        Engine::Log::Error("Rooms", fmt::format("impairment proxy: cannot bind {}", bindAddress));
        return false;
    }
    enet_socket_set_option(impl->listener, ENET_SOCKOPT_NONBLOCK, 1);
    impl->port = bound.port;
    impl->conditions = conditions;
    // The added 1 gives seed 0 a non-zero starting state.
    impl->rng = seed * 0x2545F4914F6CDD1Dull + 1;
    // The raw pointer stays valid when the unique_ptr moves into _impl, because the Impl itself
    // does not move.
    impl->thread = std::thread([raw = impl.get()] { raw->Run(); });
    _impl = std::move(impl);
    return true;
}

void UdpImpairmentProxy::Stop()
{
    if (!_impl)
        return;
    // Run checks the flag once per pass; datagrams still queued then are discarded with the Impl.
    _impl->stop = true;
    _impl->thread.join();
    _impl.reset();
}

std::string UdpImpairmentProxy::Address() const
{
    return _impl ? fmt::format("127.0.0.1:{}", _impl->port) : std::string();
}

UdpImpairmentProxy::Stats UdpImpairmentProxy::GetStats() const
{
    // The counters live in the Impl, so they must be read before Stop; afterwards they are all
    // zero.
    if (!_impl)
        return {};
    std::lock_guard lock(_impl->mutex);
    return _impl->stats;
}

} // namespace Sdk::Rooms
