// Whole sessions: a server and several clients on a memory network with a
// virtual clock.
#include "sdk/rooms/MemoryRoomsRig.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using namespace Sdk::Rooms;

namespace {

// Plays whole room sessions in virtual time: real clients join, spawn, write blocks and call each
// other through a RoomServer, and the tests compare what each side ends up holding. The fixture
// owns one rig per test, and its helpers join a client, spawn a car and wait until others see it.
// Messages travel only while the rig is stepped, so a test acts, runs the rig and only then
// checks. Loss, delay and broken links are set on the rig's network.
constexpr std::uint32_t CarTemplate = 1; // one 59-word block, one call with one argument
constexpr std::uint32_t RaceTemplate = 2; // one 17-word block
constexpr std::size_t CarWords = 59;
constexpr std::size_t FinishWord = 15;

// The word counts here must match what CarBlock builds and what the tests write, because the
// server refuses a block of another size. The {0, 1, 1} entry is what makes component 0, call 1
// with one argument word acceptable in the call test.
TemplateRegistry Templates()
{
    TemplateRegistry registry;
    registry.Add({CarTemplate, "Car", {CarWords}, {{0, 1, 1}}, 4});
    registry.Add({RaceTemplate, "RaceState", {17}, {}, 1});
    return registry;
}

class RoomClientTest : public ::testing::Test {
protected:
    // The level is set through a static function, not on the rig, so TearDown puts Info back for
    // whatever runs next in the process.
    void SetUp() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Error); }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // GoogleTest builds a new fixture for each test, so room, player and object numbers start from
    // 1 every time and tests may rely on them.
    MemoryRoomsRig rig{Templates()};

    // Uses EXPECT since ASSERT cannot be used in a function that returns a value; a failed join is
    // recorded here while the caller goes on with the unjoined client.
    RoomClient& JoinedClient(std::string user = "user")
    {
        RoomClient& client = rig.AddClient();
        const StartResult result = rig.Join(client, MemoryRoomsRig::Options(std::move(user)));
        EXPECT_TRUE(result.ok) << result.message;
        return client;
    }

    // Spawning is a round trip: the server picks the id and the callback receives it, so the
    // helper steps the rig until the callback has run. With no words given, request.blocks stays
    // empty and the server fills the block with zeros. If no answer comes, the result is NoObject.
    ObjectId SpawnCar(RoomClient& client, bool destroyWithOwner = true, std::vector<std::uint32_t> words = {})
    {
        ObjectId id = NoObject;
        bool done = false;
        SpawnRequest request;
        request.templateId = CarTemplate;
        request.pose = {1, 2, 3, 0, 0, 0, 1};
        request.inputAuthority = client.LocalPlayer();
        request.destroyWithOwner = destroyWithOwner;
        if (!words.empty())
            request.blocks = {words};
        EXPECT_TRUE(client.Spawn(request, [&](ObjectId spawned) {
            id = spawned;
            done = true;
        }));
        rig.RunUntil([&] { return done; });
        return id;
    }

    // Steps until every listed client holds the object.
    void AwaitObject(std::initializer_list<RoomClient*> clients, ObjectId id)
    {
        ASSERT_TRUE(rig.RunUntil([&] {
            return std::all_of(clients.begin(), clients.end(), [&](RoomClient* c) { return c->Find(id) != nullptr; });
        }));
    }
};

// Builds a full block whose values tell which write it came from: word i is seed * 100 + i, so
// seed 7 gives 700, 701 and up to 758. Indexes stay below 100, so two seeds never share a value
// outside the finish word. That word is zeroed to mean not finished yet.
std::vector<std::uint32_t> CarBlock(std::uint32_t seed)
{
    std::vector<std::uint32_t> words(CarWords);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = seed * 100 + static_cast<std::uint32_t>(i);
    words[FinishWord] = 0;
    return words;
}

TEST_F(RoomClientTest, MatchmakingFillsARoomOfFourThenOpensAnother)
{
    rig.Network().SetConditions({20, 0, 0, 0});
    std::array<RoomClient*, 5> clients{};
    for (int i = 0; i < 5; ++i)
        clients[static_cast<std::size_t>(i)] = &JoinedClient("user-" + std::to_string(i + 1));
    rig.RunFor(1500); // a few pings and a round-trip broadcast

    const std::string room = clients[0]->RoomName();
    EXPECT_FALSE(room.empty());
    for (int i = 0; i < 4; ++i) {
        RoomClient& c = *clients[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.RoomName(), room);
        EXPECT_EQ(c.LocalPlayer(), static_cast<PlayerNumber>(i + 1));
        EXPECT_EQ(c.Master(), 1u);
        EXPECT_EQ(c.IsMasterClient(), i == 0);
        ASSERT_EQ(c.Players().size(), 4u);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(c.Players()[static_cast<std::size_t>(p)].number, static_cast<PlayerNumber>(p + 1));
            EXPECT_EQ(c.Players()[static_cast<std::size_t>(p)].userId, "user-" + std::to_string(p + 1));
            // 20 ms each way, as every player measured it and the server relayed it.
            EXPECT_NEAR(c.RoundTripMs(static_cast<PlayerNumber>(p + 1)), 40, 5);
        }
    }
    RoomClient& fifth = *clients[4];
    EXPECT_NE(fifth.RoomName(), room);
    // Numbers count per room, so the fifth player is 1 again and, being first in, the master.
    EXPECT_EQ(fifth.LocalPlayer(), 1u);
    EXPECT_TRUE(fifth.IsMasterClient());
    EXPECT_EQ(rig.Server().Rooms().size(), 2u);
}

TEST_F(RoomClientTest, MatchmakingKeepsVersionsAndCapacitiesApartAndSkipsClosedRooms)
{
    RoomClient& master = JoinedClient();
    struct Case {
        std::string appVersion;
        int maxPlayers;
        bool sameRoom;
    };
    const Case cases[] = {{"1", 4, true}, {"2", 4, false}, {"1", 2, false}};
    for (const auto& c : cases) {
        RoomClient& other = rig.AddClient();
        SessionOptions options = MemoryRoomsRig::Options("x");
        options.appVersion = c.appVersion;
        options.maxPlayers = c.maxPlayers;
        ASSERT_TRUE(rig.Join(other, options).ok);
        EXPECT_EQ(other.RoomName() == master.RoomName(), c.sameRoom) << c.appVersion << " " << c.maxPlayers;
    }

    // Client 0 is the master and client 1 came from the first case, the only one that shares its
    // room, so it is a plain member that should hear of the flag change.
    RoomClient& second = rig.Client(1);
    bool seenClosed = false;
    auto sub = second.OnRoomOpenChanged.Subscribe([&](bool open) { seenClosed = !open; });
    EXPECT_FALSE(second.SetRoomOpen(false)) << "only the master may close the room";
    EXPECT_TRUE(master.SetRoomOpen(false));
    ASSERT_TRUE(rig.RunUntil([&] { return seenClosed; }));
    EXPECT_FALSE(master.RoomOpen());

    // The first room holds two of four players at this point, so only its closed flag can keep
    // this one out.
    RoomClient& late = JoinedClient();
    EXPECT_NE(late.RoomName(), master.RoomName()) << "a closed room takes nobody in";
}

enum class Departure { Leave, Crash };

// A leaving client tells the server and a crashed one does not, yet both must give the rest of the
// room the same sequence of events.
class MasterDepartureTest : public RoomClientTest, public ::testing::WithParamInterface<Departure> { };

TEST_P(MasterDepartureTest, MasterMovesToTheLowestPlayerAndTakesOverWhatIsLeft)
{
    RoomClient& first = JoinedClient();
    RoomClient& second = JoinedClient();
    RoomClient& third = JoinedClient();
    // The three objects cover the three outcomes: ownCar goes with its owner, bot outlives it and
    // changes hands, and secondCar belongs to someone else and must not be touched.
    const ObjectId ownCar = SpawnCar(first, true);
    const ObjectId bot = SpawnCar(first, false);
    const ObjectId secondCar = SpawnCar(second, true);
    AwaitObject({&second, &third}, bot);
    AwaitObject({&first, &third}, secondCar);

    std::vector<std::string> seen; // what the third client was told, in order
    Engine::SubscriptionBag subs;
    subs += third.OnPlayerLeft.Subscribe([&](PlayerNumber p) { seen.push_back("left " + std::to_string(p)); });
    subs += third.OnMasterChanged.Subscribe([&](PlayerNumber p) { seen.push_back("master " + std::to_string(p)); });
    subs += third.OnDespawned.Subscribe([&](ObjectId o) { seen.push_back("despawned " + std::to_string(o)); });
    subs += third.OnAuthorityChanged.Subscribe([&](ObjectId o, PlayerNumber from, PlayerNumber to) {
        seen.push_back("authority " + std::to_string(o) + " " + std::to_string(from) + "->" + std::to_string(to));
    });
    std::vector<ObjectId> gained;
    subs += second.OnAuthorityChanged.Subscribe([&](ObjectId o, PlayerNumber, PlayerNumber to) {
        if (to == second.LocalPlayer())
            gained.push_back(o);
    });

    if (GetParam() == Departure::Leave)
        first.Leave();
    else
        rig.Crash(0);
    ASSERT_TRUE(rig.RunUntil([&] { return third.Master() == 2 && third.Find(ownCar) == nullptr; }, 5000));
    // The car's removal is not the last message of the hand-over: the bot has a higher id and
    // follows it. The extra 100 ms lets that arrive and would also reveal surplus events.
    rig.RunFor(100);

    // The server announces the leaver, then the new master, then walks the objects in id order.
    // The bot loses both its state authority and its input authority, but in one message, so one
    // event is expected.
    const std::vector<std::string> expected
        = {"left 1", "master 2", "despawned " + std::to_string(ownCar), "authority " + std::to_string(bot) + " 1->2"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(second.IsMasterClient());
    EXPECT_TRUE(second.HasStateAuthority(bot));
    EXPECT_EQ(gained, std::vector<ObjectId>{bot});
    EXPECT_EQ(second.Find(bot)->inputAuthority, NoPlayer) << "the leaver no longer drives it";
    EXPECT_TRUE(second.HasStateAuthority(secondCar));

    // The new authority's writes now count; the old one's would not.
    const auto words = CarBlock(7);
    EXPECT_TRUE(second.WriteBlock(bot, 0, words));
    EXPECT_FALSE(third.WriteBlock(bot, 0, words));
    // The bot was spawned with zeros, so 700 in word 0 can only come from the second client's
    // write.
    ASSERT_TRUE(rig.RunUntil([&] { return third.Block(bot, 0)[0] == words[0]; }));
}

INSTANTIATE_TEST_SUITE_P(, MasterDepartureTest, ::testing::Values(Departure::Leave, Departure::Crash),
    [](const auto& info) { return info.param == Departure::Leave ? "Leave" : "Crash"; });

TEST_F(RoomClientTest, LateJoinerReceivesEveryLiveObjectWithItsLatestBlocks)
{
    RoomClient& first = JoinedClient();
    // The spawn carries seed 1 and the writes run through seeds 2 to 20, so a late joiner given
    // the spawn-time block would show 100 in word 0 instead of 2000.
    const ObjectId car = SpawnCar(first, true, CarBlock(1));
    const ObjectId gone = SpawnCar(first, true);
    ASSERT_TRUE(first.Despawn(gone));
    for (std::uint32_t i = 2; i <= 20; ++i) {
        ASSERT_TRUE(first.WriteBlock(car, 0, CarBlock(i)));
        rig.Step(16);
    }

    RoomClient& late = rig.AddClient();
    std::vector<std::uint32_t> atSpawn;
    // Subscribed before joining, because the server sends the live objects right behind the
    // welcome. The block is copied inside the callback to prove it is filled by then, not some
    // time later.
    auto sub = late.OnSpawned.Subscribe([&](ObjectId id) {
        auto block = late.Block(id, 0);
        atSpawn.assign(block.begin(), block.end());
    });
    ASSERT_TRUE(rig.Join(late).ok);
    rig.RunFor(200);

    EXPECT_EQ(late.ObjectIds(), std::vector<ObjectId>{car});
    EXPECT_EQ(atSpawn, CarBlock(20)) << "the latest value is there when the object appears";
    const NetworkObject* object = late.Find(car);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->templateId, CarTemplate);
    EXPECT_EQ(object->stateAuthority, first.LocalPlayer());
    EXPECT_EQ(object->inputAuthority, first.LocalPlayer());
    EXPECT_EQ(object->pose, (Pose{1, 2, 3, 0, 0, 0, 1}));
}

TEST_F(RoomClientTest, ADroppedLastPoseStillDeliversTheFinishTick)
{
    RoomClient& racer = JoinedClient();
    RoomClient& watcher = JoinedClient();
    const ObjectId car = SpawnCar(racer);
    AwaitObject({&watcher}, car);

    // Every unreliable packet that carries the finish is lost, both into and
    // out of the server: only a reliable resend can bring it.
    std::uint64_t dropped = 0;
    rig.Network().SetFilter([&](const MemoryPacket& packet) {
        const bool carriesFinish
            = packet.data.size() > 64 && std::count(packet.data.begin(), packet.data.end(), 0xEE) > 0;
        dropped += carriesFinish ? 1 : 0;
        return carriesFinish;
    });

    for (std::uint32_t i = 1; i <= 30; ++i) {
        ASSERT_TRUE(racer.WriteBlock(car, 0, CarBlock(i)));
        rig.Step(16);
    }
    auto last = CarBlock(31);
    last[FinishWord] = 0xEE; // the finish tick
    ASSERT_TRUE(racer.WriteBlock(car, 0, last));
    rig.RunFor(1000); // writes stop after the finish

    EXPECT_GT(dropped, 0u);
    EXPECT_EQ(watcher.Block(car, 0)[FinishWord], 0xEEu);
    EXPECT_EQ(std::vector<std::uint32_t>(watcher.Block(car, 0).begin(), watcher.Block(car, 0).end()), last);
}

TEST_F(RoomClientTest, CallsReachTheStateAuthorityAndRunLocallyThere)
{
    RoomClient& owner = JoinedClient();
    RoomClient& other = JoinedClient();
    const ObjectId car = SpawnCar(owner);
    AwaitObject({&other}, car);

    std::vector<RpcCall> calls;
    auto sub = owner.OnRpc.Subscribe([&](const RpcCall& call) { calls.push_back(call); });
    const std::uint32_t type = 2;
    EXPECT_EQ(other.Rpc(car, 0, 1, std::span(&type, 1)), RpcResult::Sent);
    ASSERT_TRUE(rig.RunUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls[0].caller, other.LocalPlayer());
    EXPECT_EQ(calls[0].object, car);
    EXPECT_EQ(calls[0].call, 1);
    EXPECT_EQ(calls[0].arguments, std::vector<std::uint32_t>{2});

    EXPECT_EQ(owner.Rpc(car, 0, 1, std::span(&type, 1)), RpcResult::RanLocally);
    ASSERT_EQ(calls.size(), 2u) << "a local call runs before Rpc returns";
    EXPECT_EQ(calls[1].caller, owner.LocalPlayer());

    EXPECT_EQ(other.Rpc(999, 0, 1, std::span(&type, 1)), RpcResult::UnknownObject);
    other.Leave();
    EXPECT_EQ(other.Rpc(car, 0, 1, std::span(&type, 1)), RpcResult::NoSession);
}

TEST_F(RoomClientTest, OnlyTheStateAuthorityWritesAndOnlyExactSizes)
{
    RoomClient& owner = JoinedClient();
    RoomClient& other = JoinedClient();
    const ObjectId car = SpawnCar(owner);
    AwaitObject({&other}, car);
    const auto words = CarBlock(3);

    EXPECT_FALSE(other.WriteBlock(car, 0, words));
    EXPECT_FALSE(owner.WriteBlock(car, 0, std::span(words).first(58)));
    EXPECT_FALSE(owner.WriteBlock(car, 1, words));
    // Two words at offset 58 would end at 60, past the 59-word block; at offset 57 they end
    // exactly at 59 and fit.
    EXPECT_FALSE(owner.WriteWords(car, 0, 58, std::span(words).first(2)));
    EXPECT_TRUE(owner.WriteWords(car, 0, 57, std::span(words).first(2)));
    EXPECT_FALSE(other.Despawn(car));
}

TEST_F(RoomClientTest, TickClockAgreesWithTheServerAndEveryTickRunsOnce)
{
    rig.Network().SetConditions({60, 20, 0, 0});
    RoomClient& a = JoinedClient();
    // The second client joins a room already 700 ms old, about 42 ticks at 60 per second, so its
    // clock has to start from the room time it is told and not from zero.
    rig.RunFor(700);
    RoomClient& b = JoinedClient();
    std::vector<Tick> ticks;
    auto sub = b.OnTick.Subscribe([&](Tick t) { ticks.push_back(t); });
    for (int i = 0; i < 300; ++i) {
        rig.Step(7);
        const Tick server = rig.Server().Rooms().at(0).tick;
        ASSERT_LE(std::abs(a.CurrentTick() - server), 2) << "at step " << i;
        ASSERT_LE(std::abs(b.CurrentTick() - server), 2) << "at step " << i;
    }
    // 300 steps of 7 ms are 2100 ms, about 126 ticks at 60 per second, so 100 or fewer would mean
    // ticks went missing. The loop then checks that each follows its predecessor with no gap or
    // repeat.
    ASSERT_GT(ticks.size(), 100u);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        ASSERT_EQ(ticks[i], ticks[i - 1] + 1);
    EXPECT_EQ(b.TickRate(), 60);
}

enum class Ending { Leave, ServerShutdown, LinkLost, NoServer };

struct EndingCase {
    Ending ending;
    bool disconnected; // OnDisconnected raised
    ShutdownReason reason; // what OnShutdown (or the failed start) reports
    const char* name;
};

class SessionEndingTest : public RoomClientTest, public ::testing::WithParamInterface<EndingCase> { };

TEST_P(SessionEndingTest, ReportsWhyTheSessionEnded)
{
    const EndingCase& c = GetParam();
    RoomClient& client = rig.AddClient();
    std::vector<std::string> events;
    Engine::SubscriptionBag subs;
    subs += client.OnDisconnected.Subscribe(
        [&](ShutdownReason r) { events.push_back("disconnected:" + std::string(ReasonName(r))); });
    subs += client.OnShutdown.Subscribe(
        [&](ShutdownReason r) { events.push_back("shutdown:" + std::string(ReasonName(r))); });
    // A start that never connects reports its reason through the result alone. Neither event is
    // raised, as there was no session to end, so this case returns before the shared checks.
    if (c.ending == Ending::NoServer) {
        SessionOptions options = MemoryRoomsRig::Options("u");
        options.serverAddress = "nobody-here";
        const StartResult result = rig.Join(client, options);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_TRUE(events.empty());
        return;
    }
    ASSERT_TRUE(rig.Join(client).ok);
    const ObjectId car = SpawnCar(client);
    switch (c.ending) {
    case Ending::Leave: client.Leave(); break;
    case Ending::ServerShutdown: rig.Server().Shutdown(); break;
    case Ending::LinkLost: rig.Network().Sever("client-1"); break;
    case Ending::NoServer: break;
    }
    rig.RunFor(2000);
    // A client that leaves by its own choice gets only the shutdown event; in the other cases the
    // disconnect comes first and both carry the same reason.
    std::vector<std::string> expected;
    if (c.disconnected)
        expected.push_back("disconnected:" + std::string(ReasonName(c.reason)));
    expected.push_back("shutdown:" + std::string(ReasonName(c.reason)));
    EXPECT_EQ(events, expected);
    EXPECT_EQ(client.State(), SessionState::Ended);
    EXPECT_EQ(client.Find(car), nullptr);
    EXPECT_TRUE(client.Players().empty());
    EXPECT_EQ(client.LocalPlayer(), NoPlayer);
}

INSTANTIATE_TEST_SUITE_P(, SessionEndingTest,
    ::testing::Values(EndingCase{Ending::Leave, false, ShutdownReason::Ok, "Leave"},
        EndingCase{Ending::ServerShutdown, true, ShutdownReason::ServerShutdown, "ServerShutdown"},
        EndingCase{Ending::LinkLost, true, ShutdownReason::ConnectionLost, "LinkLost"},
        EndingCase{Ending::NoServer, false, ShutdownReason::ConnectFailed, "NoServer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomClientTest, LeavingInsideACallbackIsSafeAndASecondSessionStartsClean)
{
    RoomClient& a = JoinedClient();
    RoomClient& b = JoinedClient();
    auto sub = b.OnSpawned.Subscribe([&](ObjectId) { b.Leave(); });
    SpawnCar(a);
    rig.RunFor(200);
    EXPECT_EQ(b.State(), SessionState::Ended);
    // Joining again delivers the car as a spawn, and the handler would leave a second time if it
    // were still subscribed.
    sub.Reset();
    ASSERT_TRUE(rig.Join(b).ok);
    EXPECT_EQ(b.RoomName(), a.RoomName());
    EXPECT_EQ(b.LocalPlayer(), 3u) << "numbers are not reused inside a room";
    rig.RunFor(100);
    EXPECT_EQ(b.ObjectIds().size(), 1u);
}

TEST_F(RoomClientTest, FourRacersHoldAtTwentyPercentLossAndReordering)
{
    rig.Network().SetConditions({100, 10, 0.20, 0.04});
    std::vector<RoomClient*> racers;
    std::vector<ObjectId> cars;
    for (int i = 0; i < 4; ++i)
        racers.push_back(&JoinedClient("racer-" + std::to_string(i)));
    for (auto* r : racers)
        cars.push_back(SpawnCar(*r));
    int disconnects = 0;
    Engine::SubscriptionBag subs;
    // Pairs of car and word 0. Word 0 counts the poses, so each entry is a distinct pose, and a
    // resend of one already seen adds nothing.
    std::vector<std::set<std::pair<ObjectId, std::uint32_t>>> seenPoses(4);
    for (std::size_t i = 0; i < 4; ++i) {
        subs += racers[i]->OnDisconnected.Subscribe([&](ShutdownReason) { ++disconnects; });
        subs += racers[i]->OnBlockChanged.Subscribe([&, i](ObjectId id, std::size_t) {
            seenPoses[i].insert({id, racers[i]->Block(id, 0)[0]});
        });
    }
    // 20 s of racing, one pose per racer per tick (the racer's tick clock),
    // then every car finishes at once and writes stop.
    constexpr std::uint32_t Poses = 20 * 60;
    std::vector<std::uint32_t> written(4, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        subs += racers[i]->OnTick.Subscribe([&, i](Tick tick) {
            if (written[i] >= Poses)
                return;
            auto words = CarBlock(static_cast<std::uint32_t>(i));
            words[0] = ++written[i];
            if (written[i] == Poses)
                words[FinishWord] = static_cast<std::uint32_t>(tick);
            racers[i]->WriteBlock(cars[i], 0, words);
        });
    }
    // The 1200 poses take about 20 s at 60 ticks per second; the remaining 6 s are for resends of
    // the last block over the lossy link.
    rig.RunFor(26000, 8);

    EXPECT_EQ(disconnects, 0);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(racers[i]->IsRunning());
        for (std::size_t j = 0; j < 4; ++j) {
            if (i == j)
                continue;
            const auto block = racers[i]->Block(cars[j], 0);
            ASSERT_EQ(block.size(), CarWords);
            EXPECT_EQ(block[0], written[j]) << "racer " << i << " holds racer " << j << "'s last pose";
            EXPECT_NE(block[FinishWord], 0u) << "and its finish tick";
        }
        // Each racer saw most of the others' poses despite the loss.
        EXPECT_GT(seenPoses[i].size(), static_cast<std::size_t>(3 * Poses * 0.55)); // 0.8 x 0.8 expected
    }
}

} // namespace
