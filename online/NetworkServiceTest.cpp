/*
 * Drives the network service through online sessions on an in-memory room network, from refusals
 * before a session exists to joining, losing a server and spawning cars. Each test builds its own
 * MemoryRooms, adds clients, calls StartMatch and, unless the match is refused at once, steps the
 * rig until a callback or condition shows the outcome. Results are read from the start callback,
 * the captured log and the recorded analytics events, whose number matters as well as their text.
 */
#include "online/NetworkService.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "online/CarStateBlock.h"
#include "online/RoomTrack.h"
#include "online/testing/OnlineTestRig.h"
#include "sdk/rooms/RoomClient.h"

namespace CodeBase::Online {
namespace {

using Testing::MemoryRooms;

// One set of switches and the refusal it must give. `log` need only occur somewhere in the
// captured text, while `reason` must be the whole of the event after "error:".
struct RefusalCase {
    const char* what;
    bool enabled;
    bool account;
    bool remote;
    const char* minimum;
    const char* log;
    const char* reason;
};

class Admission : public testing::TestWithParam<RefusalCase> { };

// Apart from the last row, later checks would fail too, so a pass proves their order. The events
// are compared as a whole list, so a second refusal would fail the test.
TEST_P(Admission, RefusesWithTheFirstFailingTestOnly)
{
    const RefusalCase& c = GetParam();
    MemoryRooms rooms;
    auto config = MemoryRooms::Enabled();
    config.Enabled = c.enabled;
    auto& client = rooms.AddClient(config);
    // An empty id is what makes the account count as missing.
    if (!c.account)
        client.account.id.clear();
    client.gate.remoteEnabled = c.remote;
    client.gate.minimum = c.minimum;
    // Capture has to begin before StartMatch, because the refusal is logged during that call.
    Engine::LogCapture log;
    std::optional<bool> result;
    client.network->StartMatch([&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value()) << "a refusal answers at once";
    EXPECT_FALSE(*result);
    EXPECT_EQ(client.analytics.events, std::vector<std::string>{std::string("error:") + c.reason});
    EXPECT_TRUE(log.Contains(c.log)) << log.Text();
    EXPECT_EQ(client.network->Runner(), nullptr) << "nothing is created for a refused match";
}

// Each row mends one more switch than the row before, so the failing check moves along the chain:
// enabled, account, remote, version. The last row needs numeric comparison: as text "1.2" sorts
// after "1.10", but as parts 2 is below 10.
INSTANTIATE_TEST_SUITE_P(Order, Admission,
    testing::Values(RefusalCase{"everything off", false, false, false, "9.0",
                        "[Online] Match refused: online is disabled in OnlineConfig", "refused:disabled"},
        RefusalCase{"no account", true, false, false, "9.0", "[Online] Match refused: no account", "refused:no_account"},
        RefusalCase{"remote off", true, true, false, "9.0", "[Online] Match refused: disabled from the remote config",
            "refused:remote_off"},
        RefusalCase{"outdated", true, true, true, "1.10", "[Online] Match refused: 1.2 is below 1.10",
            "refused:outdated"}));

// A client alone in its room is the master. Connected must have fired by the time the start
// reports true.
TEST(NetworkSession, AnAdmittedMatchJoinsARoomAndKnowsItsTrack)
{
    MemoryRooms rooms;
    auto& client = rooms.AddClient();
    bool connected = false;
    auto sub = client.network->Connected.Subscribe([&] { connected = true; });
    std::optional<bool> result;
    client.network->StartMatch([&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "a session start completes in a later frame";
    ASSERT_TRUE(rooms.RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(client.network->IsConnected());
    EXPECT_TRUE(client.network->IsMasterClient());
    EXPECT_TRUE(client.network->HasLocalPlayer());
    ASSERT_TRUE(client.network->RoomProfile());
    // The seed depends on the room name alone, so clients in one room can agree on it without
    // sending it.
    EXPECT_EQ(client.network->RoomProfile()->Seed, RoomTrack::KeyFrom(client.network->Runner()->RoomName()));
    EXPECT_EQ(client.analytics.events, std::vector<std::string>{"match:start"});

    // Again while connected: true at once, no second request reported.
    std::optional<bool> again;
    client.network->StartMatch([&](bool ok) { again = ok; });
    EXPECT_EQ(again, true);
    EXPECT_EQ(client.analytics.events.size(), 1u);
}

// The joins run one after the other, so the first client already holds the room when the second
// asks and the second must not become master.
TEST(NetworkSession, TwoClientsShareOneRoomAndOneTrack)
{
    MemoryRooms rooms;
    auto& a = rooms.AddClient();
    auto& b = rooms.AddClient();
    int joined = 0;
    // A success adds 1 and a failure adds 0, so a failed start leaves the count short and the wait
    // below fails.
    a.network->StartMatch([&](bool ok) { joined += ok; });
    ASSERT_TRUE(rooms.RunUntil([&] { return joined == 1; }));
    b.network->StartMatch([&](bool ok) { joined += ok; });
    ASSERT_TRUE(rooms.RunUntil([&] { return joined == 2; }));
    EXPECT_EQ(a.network->RoomProfile(), b.network->RoomProfile());
    // The first client may hear of the newcomer only some steps later, so its list is waited for.
    EXPECT_TRUE(rooms.RunUntil([&] { return a.network->Players().size() == 2; }));
    EXPECT_EQ(b.network->Players().size(), 2u);
    EXPECT_FALSE(b.network->IsMasterClient());
}

TEST(NetworkSession, AServerThatDoesNotAnswerFailsTheStartAndDropsTheRunner)
{
    MemoryRooms rooms;
    auto& client = rooms.AddClient();
    rooms.KillServer();
    Engine::LogCapture log;
    std::optional<bool> result;
    client.network->StartMatch([&](bool ok) { result = ok; });
    // The larger limit leaves the client time to give up on a server that never answers.
    ASSERT_TRUE(rooms.RunUntil([&] { return result.has_value(); }, 20000));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(log.Contains("[Online] StartGame failed: ")) << log.Text();
    ASSERT_EQ(client.analytics.events.size(), 2u);
    // With position 0, rfind can match only at the very start, so a result of 0 means the event
    // begins with this prefix; the failure's own text may follow.
    EXPECT_EQ(client.analytics.events[1].rfind("error:start:", 0), 0u) << client.analytics.events[1];
    // One more step runs before the check, so the runner need not be gone while the start callback
    // is still being reported.
    rooms.Step();
    EXPECT_EQ(client.network->Runner(), nullptr);
}

// Unlike the admission refusals, this answer is waited for in steps. The refusal is checked as the
// last event, not the only one, and the client must not be left in the room.
TEST(NetworkSession, NoTrackPoolLeavesTheRoomAndRefuses)
{
    MemoryRooms rooms;
    auto config = MemoryRooms::Enabled();
    config.QuickMatchPools.clear();
    auto& client = rooms.AddClient(config);
    std::optional<bool> result;
    client.network->StartMatch([&](bool ok) { result = ok; });
    ASSERT_TRUE(rooms.RunUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(client.analytics.events.back(), "error:refused:no_track_pool");
    EXPECT_FALSE(client.network->IsConnected());
}

// Leaving by choice must raise neither Disconnected nor an analytics event; a vanished server must
// raise both, once.
TEST(NetworkSession, ALostSessionIsReportedOnceButLeavingReportsNothing)
{
    MemoryRooms rooms;
    auto& client = rooms.AddClient();
    int disconnected = 0;
    auto sub = client.network->Disconnected.Subscribe([&] { ++disconnected; });
    bool ok = false;
    client.network->StartMatch([&](bool r) { ok = r; });
    ASSERT_TRUE(rooms.RunUntil([&] { return ok; }));
    client.network->Leave();
    // These extra steps give a late Disconnected the chance to appear before the count is checked.
    rooms.RunFor(500);
    EXPECT_EQ(disconnected, 0);
    EXPECT_EQ(client.analytics.events, std::vector<std::string>{"match:start"});

    // A second match, then the server vanishes.
    ok = false;
    client.network->StartMatch([&](bool r) { ok = r; });
    ASSERT_TRUE(rooms.RunUntil([&] { return ok; }));
    rooms.KillServer();
    ASSERT_TRUE(rooms.RunUntil([&] { return disconnected > 0; }, 20000));
    // Running on after the first report would let a repeated one be counted.
    rooms.RunFor(200);
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(client.analytics.events.back().rfind("error:disconnect:", 0), 0u) << client.analytics.events.back();
    // One match:start for each of the two matches, plus the single disconnect error.
    EXPECT_EQ(client.analytics.events.size(), 3u);
}

TEST(NetworkSession, ASessionLostInsideItsOwnCallbackIsDestroyedBeforeTheNextStarts)
{
    MemoryRooms rooms;
    auto& client = rooms.AddClient();
    bool ok = false;
    client.network->StartMatch([&](bool r) { ok = r; });
    ASSERT_TRUE(rooms.RunUntil([&] { return ok; }));
    // Only the pointer's value is used later. The object may be destroyed by the end of the test,
    // so it must not be dereferenced there.
    Sdk::Rooms::RoomClient* lost = client.network->Runner();
    // The game leaves from inside the disconnect callback, as the race
    // world's end does: the runner must survive until its callback returns.
    auto sub = client.network->Disconnected.Subscribe([&] { client.network->Leave(); });
    rooms.KillServer();
    // A null Runner shows that the Leave made inside the callback still let go of the lost
    // session.
    ASSERT_TRUE(rooms.RunUntil([&] { return client.network->Runner() == nullptr; }, 20000));
    EXPECT_NE(lost, nullptr);
    EXPECT_FALSE(client.network->IsConnected());
}

// One client spawns the car and the other reads its copy as soon as it can be found: look and name
// must already be there, while the motion is still at zero.
TEST(NetworkSession, SpawnedCarsCarryTheirNameAndLookBeforeTheyGoLive)
{
    MemoryRooms rooms;
    auto& a = rooms.AddClient();
    auto& b = rooms.AddClient();
    int joined = 0;
    a.network->StartMatch([&](bool r) { joined += r; });
    ASSERT_TRUE(rooms.RunUntil([&] { return joined == 1; }));
    b.network->StartMatch([&](bool r) { joined += r; });
    ASSERT_TRUE(rooms.RunUntil([&] { return joined == 2; }));
    Sdk::Rooms::ObjectId car = Sdk::Rooms::NoObject;
    const Data::RemoteCarData look(Data::CarModelId::Corsair, Data::CarColorId::Red, 1, Data::SpoilerId::Stock, 0, 2);
    // The flag travels inside the name as a sprite tag: "<sprite=4>|Ana" is read back below as
    // flag 4 and name "Ana".
    ASSERT_TRUE(a.network->SpawnPlayerCar({0, 1, 2}, look, "<sprite=4>|Ana", [&](Sdk::Rooms::ObjectId id) { car = id; }));
    // The id arrives through the spawn callback, so the && keeps Find from being asked for
    // NoObject before then.
    ASSERT_TRUE(rooms.RunUntil([&] { return car != Sdk::Rooms::NoObject && b.network->Runner()->Find(car); }));
    // Block 0 is the car's only block, since its template lists a single size.
    const auto words = b.network->Runner()->Block(car, 0);
    EXPECT_EQ(CarStateBlock::ReadLook(words), look);
    EXPECT_EQ(CarStateBlock::ReadDriverName(words)->Name, "Ana");
    EXPECT_EQ(CarStateBlock::ReadDriverName(words)->Flag, 4);
    EXPECT_EQ(CarStateBlock::ReadMotion(words)->SimTime, 0.0f) << "no state written yet";
}

} // namespace
} // namespace CodeBase::Online
