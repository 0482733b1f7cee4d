// The server against hostile peers that speak raw packets.
#include "sdk/rooms/MemoryRoomsRig.h"
#include "sdk/rooms/MessageCodec.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace Sdk::Rooms;
using namespace Sdk::Rooms::Wire;

namespace {

constexpr std::uint32_t CarTemplate = 1;
constexpr std::uint32_t RaceTemplate = 2;

TemplateRegistry Templates()
{
    TemplateRegistry registry;
    registry.Add({CarTemplate, "Car", {59}, {{0, 1, 1}}, 4});
    registry.Add({RaceTemplate, "RaceState", {17}, {}, 1});
    return registry;
}

// A peer that writes packets by hand.
class RawPeer {
public:
    RawPeer(MemoryNetwork& network, std::string address)
        : _transport(network.CreateClient(std::move(address)))
    {
        _connection = *_transport->Connect(MemoryRoomsRig::ServerAddress);
    }

    void SendBytes(std::vector<std::uint8_t> bytes, Channel channel = Channel::Reliable)
    {
        _transport->Send(_connection, channel, bytes);
    }
    void Send(const ClientMessage& message, Channel channel = Channel::Reliable)
    {
        SendBytes(Encode(message), channel);
    }

    void Pump()
    {
        TransportEvent e;
        while (_transport->Poll(e)) {
            if (e.type == TransportEvent::Type::Connected)
                connected = true;
            if (e.type == TransportEvent::Type::Disconnected)
                closed = true;
            if (e.type == TransportEvent::Type::Received) {
                ServerMessage m;
                if (Decode(e.data, m) == DecodeStatus::Ok)
                    received.push_back(std::move(m));
            }
        }
    }

    template <typename T> std::vector<T> All() const
    {
        std::vector<T> result;
        for (const auto& m : received) {
            if (const T* t = std::get_if<T>(&m))
                result.push_back(*t);
        }
        return result;
    }

    bool connected = false;
    bool closed = false;
    std::vector<ServerMessage> received;

private:
    std::unique_ptr<MemoryTransport> _transport;
    ConnectionId _connection = 0;
};

class RoomServerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Error); }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    MemoryRoomsRig rig{Templates()};
    std::vector<std::unique_ptr<RawPeer>> raws;

    void Step(int ms = 5)
    {
        rig.Step(ms);
        for (auto& r : raws)
            r->Pump();
    }
    void RunFor(int ms)
    {
        for (int t = 0; t < ms; t += 5)
            Step();
    }

    RawPeer& Raw(std::string address = "raw")
    {
        raws.push_back(std::make_unique<RawPeer>(rig.Network(), std::move(address)));
        RawPeer& raw = *raws.back();
        for (int i = 0; i < 20 && !raw.connected; ++i)
            Step();
        return raw;
    }

    RawPeer& JoinedRaw()
    {
        RawPeer& raw = Raw();
        raw.Send(Join{"1", "raw", 4});
        RunFor(50);
        EXPECT_EQ(raw.All<Welcome>().size(), 1u);
        return raw;
    }

    // An honest client in the room, with a car whose block holds 7s.
    RoomClient& HonestWithCar(ObjectId& car)
    {
        RoomClient& honest = rig.AddClient("honest");
        EXPECT_TRUE(rig.Join(honest).ok);
        SpawnRequest request;
        request.templateId = CarTemplate;
        request.blocks = {std::vector<std::uint32_t>(59, 7)};
        honest.Spawn(request, [&](ObjectId id) { car = id; });
        rig.RunUntil([&] { return car != NoObject; });
        return honest;
    }
};

struct Ids {
    ObjectId honestCar = NoObject;
    ObjectId rawCar = NoObject;
};

struct RefusalCase {
    const char* name;
    std::function<ClientMessage(const Ids&)> message;
    std::uint64_t RoomServerStats::*counter;
    std::optional<SpawnRefusal> spawnRefusal;
};

Spawn SpawnOf(std::uint32_t templateId, std::vector<std::vector<std::uint32_t>> blocks = {})
{
    Spawn s;
    s.requestId = 42;
    s.templateId = templateId;
    s.blocks = std::move(blocks);
    return s;
}

std::vector<std::uint32_t> Words(std::size_t count)
{
    return std::vector<std::uint32_t>(count, 9);
}

TEST_F(RoomServerTest, RefusesWhatTheRulesForbidAndCountsIt)
{
    const RefusalCase cases[] = {
        {"block of the wrong size",
            [](const Ids& i) {
                return WriteBlock{i.rawCar, 0, 1, Words(58)};
            },
            &RoomServerStats::refusedBlocks, {}},
        {"block from a non-authority",
            [](const Ids& i) {
                return WriteBlock{i.honestCar, 0, 1, Words(59)};
            },
            &RoomServerStats::refusedBlocks, {}},
        {"block of an unknown object",
            [](const Ids&) {
                return WriteBlock{999, 0, 1, Words(59)};
            },
            &RoomServerStats::refusedBlocks, {}},
        {"block beyond the template",
            [](const Ids& i) {
                return WriteBlock{i.rawCar, 1, 1, Words(59)};
            },
            &RoomServerStats::refusedBlocks, {}},
        {"call with an extra argument",
            [](const Ids& i) {
                return CallRpc{i.honestCar, 0, 1, Words(2)};
            },
            &RoomServerStats::refusedRpcs, {}},
        {"call the template lacks",
            [](const Ids& i) {
                return CallRpc{i.honestCar, 0, 2, Words(1)};
            },
            &RoomServerStats::refusedRpcs, {}},
        {"call to an unknown object",
            [](const Ids&) {
                return CallRpc{999, 0, 1, Words(1)};
            },
            &RoomServerStats::refusedRpcs, {}},
        {"room flag from a non-master", [](const Ids&) { return SetRoomOpen{false}; },
            &RoomServerStats::refusedRoomFlags, {}},
        {"despawn of another's object", [](const Ids& i) { return Despawn{i.honestCar}; },
            &RoomServerStats::refusedDespawns, {}},
        {"spawn of an unknown template", [](const Ids&) { return SpawnOf(99); }, &RoomServerStats::refusedSpawns,
            SpawnRefusal::UnknownTemplate},
        {"spawn with a block of the wrong size", [](const Ids&) { return SpawnOf(CarTemplate, {Words(60)}); },
            &RoomServerStats::refusedSpawns, SpawnRefusal::BadBlocks},
        {"spawn with too many blocks",
            [](const Ids&) {
                return SpawnOf(CarTemplate, {{}, {}});
            },
            &RoomServerStats::refusedSpawns, SpawnRefusal::BadBlocks},
        {"spawn at a pose that is not a number",
            [](const Ids&) {
                Spawn s = SpawnOf(CarTemplate);
                s.pose.py = std::numeric_limits<float>::quiet_NaN();
                return s;
            },
            &RoomServerStats::refusedSpawns, SpawnRefusal::BadPose},
        {"spawn for a player not in the room",
            [](const Ids&) {
                Spawn s = SpawnOf(CarTemplate);
                s.inputAuthority = 77;
                return s;
            },
            &RoomServerStats::refusedSpawns, SpawnRefusal::BadInputAuthority},
        {"spawn over the per-player cap", [](const Ids&) { return SpawnOf(RaceTemplate); },
            &RoomServerStats::refusedSpawns, SpawnRefusal::CapReached},
    };

    Ids ids;
    RoomClient& honest = HonestWithCar(ids.honestCar);
    RawPeer& raw = JoinedRaw();
    raw.Send(SpawnOf(CarTemplate));
    raw.Send(SpawnOf(RaceTemplate)); // its one race state: the cap case asks for a second
    RunFor(50);
    ASSERT_EQ(raw.All<Spawned>().size(), 3u); // the honest car, then its own two
    ids.rawCar = raw.All<Spawned>()[1].object;
    int changes = 0;
    auto sub = honest.OnBlockChanged.Subscribe([&](ObjectId, std::size_t) { ++changes; });
    Engine::LogCapture log;

    for (const auto& c : cases) {
        const RoomServerStats before = rig.Server().Stats();
        const std::size_t refusals = raw.All<SpawnRefused>().size();
        raw.Send(c.message(ids));
        RunFor(20);
        const RoomServerStats after = rig.Server().Stats();
        EXPECT_EQ(after.*c.counter, before.*c.counter + 1) << c.name;
        EXPECT_EQ(after.malformed, before.malformed) << c.name << ": a refusal is not malformed";
        if (c.spawnRefusal) {
            ASSERT_EQ(raw.All<SpawnRefused>().size(), refusals + 1) << c.name;
            EXPECT_EQ(raw.All<SpawnRefused>().back().reason, *c.spawnRefusal) << c.name;
            EXPECT_EQ(raw.All<SpawnRefused>().back().requestId, 42u) << c.name;
        }
    }
    // Each refusal is logged with the peer's address, but a hostile peer
    // cannot flood the log: a few lines, then counting only.
    for (int i = 0; i < 50; ++i)
        raw.Send(WriteBlock{ids.honestCar, 0, 1, Words(59)});
    RunFor(300);
    EXPECT_TRUE(log.Contains("(raw): block write to object")) << log.Text();
    EXPECT_LE(std::count(log.Text().begin(), log.Text().end(), '\n'), 8);
    EXPECT_FALSE(raw.closed) << "refusals alone do not get a peer removed";
    EXPECT_EQ(changes, 0) << "nothing refused reached the honest client";
    EXPECT_EQ(honest.Block(ids.honestCar, 0)[0], 7u);
    EXPECT_TRUE(honest.RoomOpen());
    EXPECT_NE(honest.Find(ids.honestCar), nullptr);
    EXPECT_EQ(honest.ObjectIds().size(), 3u);
}

std::vector<std::uint8_t> Packet(std::initializer_list<std::uint8_t> bytes)
{
    return bytes;
}

std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value)
{
    bytes.at(at) = value;
    return bytes;
}

TEST_F(RoomServerTest, DropsMalformedMessagesCountsThemAndRemovesARepeatOffender)
{
    const std::vector<std::uint8_t> ping = Encode(ClientMessage{Ping{1, 2}});
    const std::vector<std::uint8_t> write = Encode(ClientMessage{WriteBlock{1, 0, 1, Words(59)}});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", Packet({WireVersion})},
        {"unknown type", Packet({WireVersion, 99})},
        {"truncated", std::vector<std::uint8_t>(ping.begin(), ping.end() - 1)},
        {"trailing byte",
            [&] {
                auto b = ping;
                b.push_back(0);
                return b;
            }()},
        {"boolean out of range", Packet({WireVersion, 3, 2})},
        {"block index out of range", WithByte(write, 6, 8)},
        {"join while in a room", Encode(ClientMessage{Join{"1", "again", 4}})},
    };
    static_assert(std::size(cases) == 8, "the eighth malformed message removes the peer");

    ObjectId car = NoObject;
    RoomClient& honest = HonestWithCar(car);
    RawPeer& raw = JoinedRaw();
    PlayerNumber left = NoPlayer;
    auto sub = honest.OnPlayerLeft.Subscribe([&](PlayerNumber p) { left = p; });

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto before = rig.Server().Stats().malformed;
        raw.SendBytes(cases[i].bytes);
        RunFor(10);
        EXPECT_EQ(rig.Server().Stats().malformed, before + 1) << cases[i].name;
        if (i + 1 < std::size(cases)) {
            EXPECT_FALSE(raw.closed) << cases[i].name;
        }
    }
    RunFor(100);
    ASSERT_EQ(raw.All<Kicked>().size(), 1u);
    EXPECT_EQ(raw.All<Kicked>()[0].reason, KickReason::Malformed);
    EXPECT_TRUE(raw.closed);
    EXPECT_EQ(rig.Server().Stats().kicked, 1u);
    EXPECT_EQ(left, 2u);
    EXPECT_TRUE(honest.IsRunning());
}

TEST_F(RoomServerTest, MessagesBeforeAJoinAreMalformedAndOtherVersionsAreToldSo)
{
    RawPeer& early = Raw("early");
    early.Send(Ping{1, 0});
    early.Send(SpawnOf(CarTemplate));
    RunFor(20);
    EXPECT_EQ(rig.Server().Stats().malformed, 2u);
    EXPECT_TRUE(early.All<Pong>().empty());

    RawPeer& old = Raw("old");
    auto join = Encode(ClientMessage{Join{"1", "old", 4}});
    join[0] = WireVersion + 1;
    old.SendBytes(join);
    RunFor(50);
    ASSERT_EQ(old.All<JoinRefused>().size(), 1u);
    EXPECT_EQ(old.All<JoinRefused>()[0].reason, JoinRefusal::IncompatibleProtocol);
    EXPECT_TRUE(old.closed);

    // A connection that never joins is closed after the join timeout.
    RunFor(5200);
    EXPECT_TRUE(early.closed);
    ASSERT_EQ(early.All<Kicked>().size(), 1u);
    EXPECT_EQ(early.All<Kicked>()[0].reason, KickReason::JoinTimeout);
}

TEST_F(RoomServerTest, CapsTheMessageRateOfAPeer)
{
    RawPeer& raw = JoinedRaw();
    for (int i = 0; i < 2000; ++i)
        raw.Send(Ping{i, 0}, Channel::Unreliable);
    RunFor(20);
    const RoomServerStats& stats = rig.Server().Stats();
    EXPECT_GE(stats.rateLimited, 2000u - 600u);
    EXPECT_LE(raw.All<Pong>().size(), 610u);
    EXPECT_FALSE(raw.closed);
}

TEST_F(RoomServerTest, AJoinFloodFromOneAddressGetsAtMostABurstAndASteadyRateOfReplies)
{
    // 10,000 joins a second from one address, each on a fresh connection, for
    // three seconds; meanwhile an honest player elsewhere still gets in.
    auto attacker = rig.Network().CreateClient("10.6.6.6");
    std::size_t replies = 0, sent = 0;
    constexpr int Seconds = 3;
    RoomClient& honest = rig.AddClient("honest");
    bool honestDone = false;
    for (int ms = 0; ms < Seconds * 1000; ++ms) {
        for (int k = 0; k < 10; ++k)
            attacker->Connect(MemoryRoomsRig::ServerAddress);
        if (ms == 1500)
            honest.StartSession(MemoryRoomsRig::Options("honest"), [&](const StartResult& r) { honestDone = r.ok; });
        rig.Step(1);
        TransportEvent e;
        while (attacker->Poll(e)) {
            if (e.type == TransportEvent::Type::Connected) {
                attacker->Send(e.connection, Channel::Reliable, Encode(ClientMessage{Join{"1", "flood", 4}}));
                ++sent;
            } else if (e.type == TransportEvent::Type::Received) {
                ServerMessage m;
                if (Decode(e.data, m) == DecodeStatus::Ok
                    && (std::holds_alternative<Welcome>(m) || std::holds_alternative<JoinRefused>(m)))
                    ++replies;
            }
        }
    }
    const RoomServerOptions defaults;
    EXPECT_GT(sent, 20000u);
    EXPECT_LE(replies, static_cast<std::size_t>(defaults.joinBurst + defaults.joinsPerSecond * Seconds + 1));
    EXPECT_GE(replies, static_cast<std::size_t>(defaults.joinBurst));
    EXPECT_TRUE(honestDone);
    EXPECT_LT(rig.Server().ConnectionCount(), 64u) << "refused connections are not kept";
}

} // namespace
