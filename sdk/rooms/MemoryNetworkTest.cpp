/*
 * Drives a client and a server endpoint over one simulated network and checks what comes through
 * under loss, jitter, reordering and a cut link. The fixture connects the two, and Exchange then
 * sends numbered one-byte packets while stepping the virtual clock, so a test can judge order,
 * repeats and gaps from the bytes alone. No real time passes, and the outcome depends on the seed
 * and the conditions.
 */
#include "sdk/rooms/MemoryNetwork.h"
#include "sdk/rooms/MemoryTransport.h"

#include <gtest/gtest.h>

using namespace Sdk::Rooms;

namespace {

// The network is declared before its endpoints because members are destroyed in reverse order:
// both transports still call into it from their destructors.
struct Link {
    MemoryNetwork network;
    std::unique_ptr<MemoryTransport> server;
    std::unique_ptr<MemoryTransport> client;
    ConnectionId toServer = 0;
    ConnectionId toClient = 0;

    explicit Link(LinkConditions conditions, std::uint64_t seed = 1)
        : network(seed)
        , server(network.Listen("server"))
        , client(network.CreateClient("client"))
    {
        network.SetConditions(conditions);
        toServer = *client->Connect("server");
        // Gives the handshake up to 1000 virtual milliseconds. When it does not finish, toClient
        // stays 0, which a test can assert on.
        for (int i = 0; i < 1000 && (toClient == 0 || !clientConnected); ++i) {
            network.Advance(1);
            TransportEvent e;
            while (server->Poll(e)) {
                if (e.type == TransportEvent::Type::Connected)
                    toClient = e.connection;
            }
            while (client->Poll(e))
                clientConnected |= e.type == TransportEvent::Type::Connected;
        }
    }

    // Sends `count` numbered packets one millisecond apart, then waits; the
    // numbers that arrive, in arrival order.
    std::vector<std::uint8_t> Exchange(Channel channel, int count)
    {
        std::vector<std::uint8_t> arrived;
        // The 3000 extra steps let delayed and resent packets come in: a count of 200 runs for
        // 3200 ms. Only the server is polled here, so events for the client stay queued for the
        // test to read afterwards.
        for (int i = 0; i < count + 3000; ++i) {
            if (i < count) {
                // Numbers wrap after 255, so a test that compares them by size must keep count at
                // 256 or less.
                const std::uint8_t n = static_cast<std::uint8_t>(i);
                client->Send(toServer, channel, std::span(&n, 1));
            }
            network.Advance(1);
            TransportEvent e;
            while (server->Poll(e)) {
                if (e.type == TransportEvent::Type::Received)
                    arrived.push_back(e.data.at(0));
            }
        }
        return arrived;
    }

    bool clientConnected = false;
};

TEST(MemoryNetworkTest, ReliablePacketsArriveOnceAndInOrderWhateverTheLoss)
{
    Link link({50, 30, 0.5, 0.2});
    ASSERT_NE(link.toClient, 0u);
    const auto arrived = link.Exchange(Channel::Reliable, 200);
    ASSERT_EQ(arrived.size(), 200u);
    for (std::size_t i = 0; i < arrived.size(); ++i)
        ASSERT_EQ(arrived[i], static_cast<std::uint8_t>(i));
    // With a loss chance of one half, about 100 of the 200 packets should need a resend, so 50
    // leaves a wide margin.
    EXPECT_GT(link.network.GetStats().resent, 50u);
}

TEST(MemoryNetworkTest, UnreliablePacketsAreLostOrDroppedWhenLateButNeverOutOfOrder)
{
    Link link({50, 30, 0.2, 0.1});
    const auto arrived = link.Exchange(Channel::Unreliable, 200);
    // About 200 * 0.8 * 0.9 = 144 packets should survive loss and holding back; the bounds lie
    // well to either side.
    EXPECT_LT(arrived.size(), 180u);
    EXPECT_GT(arrived.size(), 100u);
    for (std::size_t i = 1; i < arrived.size(); ++i)
        ASSERT_LT(arrived[i - 1], arrived[i]);
    EXPECT_GT(link.network.GetStats().overtaken, 0u) << "held-back packets were dropped, not delivered late";
}

TEST(MemoryNetworkTest, TheSameSeedGivesTheSameRun)
{
    const LinkConditions bad{40, 20, 0.3, 0.1};
    EXPECT_EQ(Link(bad, 7).Exchange(Channel::Unreliable, 300), Link(bad, 7).Exchange(Channel::Unreliable, 300));
    EXPECT_NE(Link(bad, 7).Exchange(Channel::Unreliable, 300), Link(bad, 8).Exchange(Channel::Unreliable, 300));
}

TEST(MemoryNetworkTest, ASeveredLinkGoesQuietThenBothSidesHearOfIt)
{
    Link link({10, 0, 0, 0});
    link.network.Sever("client", 500);
    // Exchange runs for 3010 ms, far past the 500 ms timeout, so the client's Disconnected event
    // is waiting when it returns.
    EXPECT_TRUE(link.Exchange(Channel::Reliable, 10).empty());
    TransportEvent e;
    bool clientSaw = false;
    while (link.client->Poll(e))
        clientSaw |= e.type == TransportEvent::Type::Disconnected;
    EXPECT_TRUE(clientSaw);
    EXPECT_FALSE(link.client->Send(link.toServer, Channel::Reliable, std::vector<std::uint8_t>{1}));

    // Nobody listening: the attempt fails after a while.
    auto lonely = link.network.CreateClient("lonely");
    // Connect hands out an id even though nobody listens; the failure comes later as an event
    // carrying that id.
    const ConnectionId id = *lonely->Connect("nowhere");
    link.network.Advance(1500);
    ASSERT_TRUE(lonely->Poll(e));
    EXPECT_EQ(e.type, TransportEvent::Type::Disconnected);
    EXPECT_EQ(e.connection, id);
}

} // namespace
