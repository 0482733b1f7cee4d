// Real sockets, loopback only: the server thread over ENet and two clients.
// Each wait is for a condition; the deadlines only stop a hang.
#include "sdk/rooms/LocalRoomServer.h"
#include "sdk/rooms/EnetTransport.h"
#include "sdk/rooms/RoomClient.h"
#include "sdk/rooms/UdpImpairmentProxy.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Sdk::Rooms;

namespace {

constexpr std::uint32_t CarTemplate = 1;

TemplateRegistry Templates()
{
    TemplateRegistry registry;
    // The 59 matches the length of the word vectors the tests write to block 0, so change them
    // together.
    registry.Add({CarTemplate, "Car", {59}, {{0, 1, 1}}, 4});
    return registry;
}

// The client holds on to the transport it is built from, so the transport must stay the first
// member: it is constructed first and destroyed last.
struct EnetClient {
    std::unique_ptr<EnetTransport> transport = EnetTransport::CreateClient();
    RoomClient client{*transport};
};

class LocalRoomServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        // Each test gets its own server on a free loopback port, so tests do not compete for one.
        // A failure here skips the test body, yet TearDown still runs, and Stop then returns at
        // once.
        ASSERT_TRUE(server.Start(Templates()));
    }
    void TearDown() override
    {
        server.Stop();
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
    }

    // Updates the clients until the condition holds or three seconds pass.
    template <typename Condition> bool PumpUntil(std::initializer_list<EnetClient*> clients, Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Each round updates the listed clients, tests the condition, then sleeps. A client left
        // out of the list makes no progress meanwhile, so pass every client the condition depends
        // on.
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto* c : clients)
                c->client.Update();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Starts a session and pumps this one client until the result callback has run. An empty
    // address means the fixture's server; the failure tests and the proxy test pass their own.
    bool Join(EnetClient& c, std::string user, std::string address = {})
    {
        SessionOptions options;
        options.serverAddress = address.empty() ? server.Address() : address;
        options.userId = std::move(user);
        // Shorter than PumpUntil's 3000 ms, which leaves 500 ms for a timed-out start to report
        // while the locals captured by reference still exist.
        options.startTimeoutMs = 2500;
        bool done = false, ok = false;
        c.client.StartSession(options, [&](const StartResult& r) {
            done = true;
            ok = r.ok;
            lastReason = r.reason;
        });
        PumpUntil({&c}, [&] { return done; });
        return ok;
    }

    LocalRoomServer server;
    ShutdownReason lastReason = ShutdownReason::Ok;
};

TEST_F(LocalRoomServerTest, TwoClientsShareARoomOverLoopback)
{
    EXPECT_NE(server.Port(), 0);
    EXPECT_EQ(server.Address(), "127.0.0.1:" + std::to_string(server.Port()));
    EnetClient a, b;
    ASSERT_TRUE(Join(a, "a"));
    ASSERT_TRUE(Join(b, "b"));
    EXPECT_EQ(a.client.RoomName(), b.client.RoomName());
    // The second to join is player 2, the number the RPC check below expects as the caller.
    EXPECT_EQ(b.client.LocalPlayer(), 2u);

    // b loses every third datagram it receives: ENet resends the reliable
    // ones, and the settle resend brings the last block value.
    int datagrams = 0;
    // Drops datagrams 3, 6, 9 and so on. The filter stays installed, so the later steps run under
    // the same loss.
    b.transport->SetReceiveFilter([&](std::span<const std::uint8_t>) { return ++datagrams % 3 == 0; });

    ObjectId car = NoObject;
    SpawnRequest request;
    request.templateId = CarTemplate;
    ASSERT_TRUE(a.client.Spawn(request, [&](ObjectId id) { car = id; }));
    // The id is tested first because it is set only when a's spawn callback runs; b must then know
    // the object under the same id.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return car != NoObject && b.client.Find(car) != nullptr; }));
    std::vector<std::uint32_t> words(59);
    for (std::uint32_t i = 1; i <= 20; ++i) {
        words[0] = i;
        ASSERT_TRUE(a.client.WriteBlock(car, 0, words));
        a.client.Update();
        b.client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    words[15] = 4242;
    // No write follows this one, so if its packet is dropped, no newer packet can make up for it.
    // Word 15 was zero until now, so 4242 can only come from this write.
    ASSERT_TRUE(a.client.WriteBlock(car, 0, words));
    EXPECT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.Block(car, 0)[15] == 4242u; }));

    std::vector<PlayerNumber> callers;
    auto sub = a.client.OnRpc.Subscribe([&](const RpcCall& call) { callers.push_back(call.caller); });
    const std::uint32_t type = 1;
    EXPECT_EQ(b.client.Rpc(car, 0, 1, std::span(&type, 1)), RpcResult::Sent);
    EXPECT_TRUE(PumpUntil({&a, &b}, [&] { return !callers.empty(); }));
    // Comparing the whole vector also catches a call that was delivered twice.
    EXPECT_EQ(callers, std::vector<PlayerNumber>{2});

    a.client.Leave();
    // When a leaves, b must take over as master client and lose the car that a spawned.
    EXPECT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.IsMasterClient() && b.client.Find(car) == nullptr; }));

    std::vector<ShutdownReason> ends;
    auto end = b.client.OnShutdown.Subscribe([&](ShutdownReason r) { ends.push_back(r); });
    // This joins the server thread while b is not being updated, so b handles the shutdown notice
    // only in the pump below. TearDown's later Stop finds nothing left to join.
    server.Stop();
    EXPECT_TRUE(PumpUntil({&b}, [&] { return !ends.empty(); }));
    EXPECT_EQ(ends, std::vector<ShutdownReason>{ShutdownReason::ServerShutdown});
}

TEST_F(LocalRoomServerTest, BadAddressesFailCleanly)
{
    EnetClient c;
    // A port that is not a number must come back through the start callback as ConnectFailed, not
    // leave the session hanging.
    EXPECT_FALSE(Join(c, "c", "127.0.0.1:notaport"));
    EXPECT_EQ(lastReason, ShutdownReason::ConnectFailed);
    EXPECT_EQ(EnetTransport::Listen("127.0.0.1"), nullptr);
    EXPECT_EQ(EnetTransport::Listen(server.Address()), nullptr) << "the port is taken";
    LocalRoomServer second;
    // The fixture's server already holds this port, so the new thread reports port 0 and Start
    // joins it before returning false.
    EXPECT_FALSE(second.Start(Templates(), {}, server.Address()));
}

TEST_F(LocalRoomServerTest, ConnectAttemptsFromOneAddressAreRateLimited)
{
    // 30 hosts knock at once; ENet would answer each, the limiter lets the
    // burst through and the rest go unanswered. The listener's limiter reads
    // a clock that only moves by hand, so how long the sockets take does not
    // matter: until it moves, no token comes back.
    std::int64_t nowMs = 1000;
    // A bare listener instead of the fixture's server, because the test needs its clock and its
    // drop counter.
    auto listener = EnetTransport::Listen("127.0.0.1:0");
    ASSERT_NE(listener, nullptr);
    listener->SetClock([&nowMs] { return nowMs; });
    const std::string address = "127.0.0.1:" + std::to_string(listener->Port());
    std::vector<std::unique_ptr<EnetTransport>> hosts;
    for (int i = 0; i < 30; ++i) {
        hosts.push_back(EnetTransport::CreateClient());
        // This only begins the attempt; the handshake needs the polling loop below, which pumps
        // both sides.
        ASSERT_TRUE(hosts.back()->Connect(address));
    }
    int accepted = 0, connected = 0;
    const auto heard = [&] {
        // At least 30, not exactly, since repeated knocks raise the drop count too: 8 accepted and
        // 22 dropped is the smallest finish with a burst of 8. The second half also waits for the
        // accepted hosts to see their own Connected event.
        return accepted + static_cast<int>(listener->ConnectAttemptsDropped()) >= 30 && connected == accepted;
    };
    // Until every knock is let in or dropped (the deadline only stops a hang).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!heard() && std::chrono::steady_clock::now() < deadline) {
        TransportEvent e;
        while (listener->Poll(e))
            accepted += e.type == TransportEvent::Type::Connected ? 1 : 0;
        for (auto& h : hosts) {
            while (h->Poll(e))
                connected += e.type == TransportEvent::Type::Connected ? 1 : 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(heard()) << accepted << " accepted, " << listener->ConnectAttemptsDropped() << " dropped";
    const EnetLimits limits;
    EXPECT_EQ(accepted, static_cast<int>(limits.connectBurst));
    EXPECT_EQ(connected, accepted);
    // ENet knocks again after half a second; those are dropped too.
    EXPECT_GE(listener->ConnectAttemptsDropped(), 30u - static_cast<unsigned>(limits.connectBurst));
}

TEST_F(LocalRoomServerTest, ASessionHoldsThroughTheImpairmentProxy)
{
    UdpImpairmentProxy proxy;
    // This target outside loopback must be refused.
    EXPECT_FALSE(UdpImpairmentProxy().Start("10.0.0.1:27815", {}));
    ASSERT_TRUE(proxy.Start(server.Address(), {20, 5, 0.15, 0.03}, 3));
    EnetClient a, b;
    // Both clients are given the proxy's address, so their traffic passes through it instead of
    // going straight to the server.
    ASSERT_TRUE(Join(a, "a", proxy.Address()));
    ASSERT_TRUE(Join(b, "b", proxy.Address()));
    EXPECT_EQ(b.client.RoomName(), a.client.RoomName());

    ObjectId car = NoObject;
    SpawnRequest request;
    request.templateId = CarTemplate;
    ASSERT_TRUE(a.client.Spawn(request, [&](ObjectId id) { car = id; }));
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return car != NoObject && b.client.Find(car) != nullptr; }));
    std::vector<std::uint32_t> words(59);
    for (std::uint32_t i = 1; i <= 50; ++i) {
        words[0] = i;
        a.client.WriteBlock(car, 0, words);
        a.client.Update();
        b.client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Values in between may be lost on the way; only the last one, 50, has to arrive.
    EXPECT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.Block(car, 0)[0] == 50u; }));
    const auto stats = proxy.GetStats();
    EXPECT_GT(stats.forwarded, 50u);
    // Without a real loss the session would have proved nothing about impairment.
    EXPECT_GT(stats.lost, 0u);
}

} // namespace
