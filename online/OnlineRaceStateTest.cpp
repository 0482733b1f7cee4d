/*
 * Plays races between clients of one memory rig and checks what each of them sees. Join connects a
 * client and spawns its car; SpawnRaceState puts the shared object in the room and binds a state
 * to every racer. From then on the rig's steps drive them: OnTick calls Tick, afterStep calls
 * Frame, and the events land in each Racer's fields. Tests move time on with RunUntil and RunFor,
 * and fake a finish through finishTicks. The last test covers the block's word format alone.
 */
#include "online/OnlineRaceState.h"

#include <gtest/gtest.h>

#include "online/testing/OnlineTestRig.h"
#include "sdk/rooms/RoomClient.h"

namespace CodeBase::Online {
namespace {

using namespace Sdk::Rooms;
using Testing::MemoryRooms;

// Clients of one room, each with its car and (once spawned) the race state,
// its ticks and frames driven by the memory rig.
class RaceStateRoom : public testing::Test {
protected:
    struct Racer {
        MemoryRooms::Client* client = nullptr;
        std::unique_ptr<OnlineRaceState> state;
        ObjectId car = NoObject;
        std::vector<int> countdown;
        std::vector<int> secondsLeft;
        int started = 0;
        int timeUp = 0;
        // -1 means never asked, which differs from being asked for 0.
        int botsNeeded = -1;
        // Declared last so it is destroyed first, before the state whose events it listens to.
        Engine::SubscriptionBag subscriptions;
    };

    static ObjectId PlayerCarOf(const RoomClient& session, PlayerNumber player)
    {
        for (ObjectId id : session.ObjectIds()) {
            const NetworkObject* object = session.Find(id);
            // The template is checked as well as the spawner, because the master also spawns the
            // race state and the bots.
            if (object && object->templateId == NetworkTemplates::PlayerCar && object->spawnedBy == player)
                return id;
        }
        return NoObject;
    }

    Racer& Join(StaticData::OnlineConfig config = MemoryRooms::Enabled())
    {
        // Held by pointer: the callbacks below capture the racer by reference, and it must not
        // move when the vector grows.
        auto& racer = *racers.emplace_back(std::make_unique<Racer>());
        racer.client = &rooms.AddClient(config);
        bool ok = false;
        racer.client->network->StartMatch([&](bool r) { ok = r; });
        EXPECT_TRUE(rooms.RunUntil([&] { return ok; }));
        racer.client->network->SpawnPlayerCar({}, {}, "|Racer", [&racer](ObjectId id) { racer.car = id; });
        EXPECT_TRUE(rooms.RunUntil([&] { return racer.car != NoObject; }));
        // Subscribed before any state exists, hence the null test; ticks start to count once Bind
        // has set the state.
        racer.subscriptions += racer.client->network->Runner()->OnTick.Subscribe([&racer](Tick tick) {
            if (racer.state)
                racer.state->Tick(tick);
        });
        return racer;
    }

    void SpawnRaceState(Racer& master, OnlineRaceOptions options)
    {
        ObjectId id = NoObject;
        master.client->network->SpawnRaceState([&](ObjectId spawned) { id = spawned; });
        ASSERT_TRUE(rooms.RunUntil([&] { return id != NoObject; }));
        // The master is bound and configured first; the others follow as the object reaches them.
        Bind(master, id);
        master.state->Configure(options);
        // Taken right after Configure, as the base from which tests measure the fill wait.
        configuredAt = master.client->network->Runner()->CurrentTick();
        for (auto& other : racers) {
            if (other.get() != &master) {
                ASSERT_TRUE(rooms.RunUntil([&] { return other->client->network->Runner()->Find(id) != nullptr; }));
                Bind(*other, id);
            }
        }
    }

    void Bind(Racer& racer, ObjectId id)
    {
        RoomClient& session = *racer.client->network->Runner();
        // Finishes are read from the map at each call, so a test can end a car's race at any
        // moment; a car not in the map reports 0, still racing.
        racer.state = std::make_unique<OnlineRaceState>(session, id,
            OnlineRaceState::Roster{[&session](PlayerNumber p) { return PlayerCarOf(session, p); },
                [this](ObjectId car) { return finishTicks.count(car) ? finishTicks[car] : 0; }});
        racer.subscriptions += racer.state->CountdownShown.Subscribe([&racer](int n) { racer.countdown.push_back(n); });
        racer.subscriptions += racer.state->SecondsLeftShown.Subscribe([&racer](int n) { racer.secondsLeft.push_back(n); });
        racer.subscriptions += racer.state->RaceStarted.Subscribe([&racer] { ++racer.started; });
        racer.subscriptions += racer.state->RaceTimeUp.Subscribe([&racer] { ++racer.timeUp; });
        racer.subscriptions += racer.state->BotsNeeded.Subscribe([&racer](int n) { racer.botsNeeded = n; });
    }

    void SetUp() override
    {
        // Frame runs after each step of the rig, in place of rendering. The runner is tested too,
        // since one test makes a client leave.
        rooms.afterStep = [this] {
            for (auto& racer : racers) {
                if (racer->state && racer->client->network->Runner())
                    racer->state->Frame(racer->client->network->Runner()->CurrentTick());
            }
        };
    }

    Tick Now(Racer& racer) { return racer.client->network->Runner()->CurrentTick(); }

    MemoryRooms rooms;
    std::vector<std::unique_ptr<Racer>> racers;
    // Shared by all racers, so whichever client is master sees the same finishes.
    std::map<ObjectId, std::int32_t> finishTicks;
    Tick configuredAt = 0;
};

OnlineRaceOptions Options(bool bots = false)
{
    OnlineRaceOptions options; // 4 wanted, 2 to start, 3 s countdown, 5 s wait
    options.FillWithBots = bots;
    return options;
}

TEST_F(RaceStateRoom, TwoPlayersCountDownWhenTheFillWaitEndsAndStartOnTheSameTick)
{
    Racer& a = Join();
    Racer& b = Join();
    SpawnRaceState(a, Options());
    EXPECT_TRUE(rooms.RunUntil([&] { return a.state->RacerCount() == 2; }));
    // The slots follow the join order here, as a joined before b.
    EXPECT_EQ(a.state->SlotOf(a.car), 0);
    EXPECT_EQ(a.state->SlotOf(b.car), 1) << "slots follow the player numbers";
    ASSERT_TRUE(rooms.RunUntil([&] { return b.state->CountdownStarted(); }, 8000));
    const RaceStateBlock& block = b.state->Block();
    const int rate = a.client->network->Runner()->TickRate();
    // StartTick less the countdown is the tick on which the master decided to start, so what
    // remains is the wait alone: 300 ticks at a rate of 60, give or take two.
    EXPECT_NEAR(block.StartTick - block.CountdownTicks - configuredAt, 5 * rate, 2) << "the wait is 5 s";
    EXPECT_EQ(block.EndTick - block.StartTick, 180 * rate);
    EXPECT_FALSE(a.client->network->Runner()->RoomOpen()) << "the start closes the room";
    ASSERT_TRUE(rooms.RunUntil([&] { return a.started && b.started; }, 5000));
    // Runs on past the GO second, because -1 comes a full second after the start tick.
    rooms.RunFor(1500);
    for (Racer* r : {&a, &b})
        EXPECT_EQ(r->countdown, (std::vector<int>{3, 2, 1, 0, -1})) << "3, 2, 1, GO for one second, hidden";
}

TEST_F(RaceStateRoom, BotsAreAskedForOnceAfterTheWaitAndHoldTheStartTwoSeconds)
{
    Racer& a = Join();
    SpawnRaceState(a, Options(true));
    ASSERT_TRUE(rooms.RunUntil([&] { return a.botsNeeded >= 0; }, 8000));
    // One player in a race for four leaves three slots free.
    EXPECT_EQ(a.botsNeeded, 3);
    const int rate = a.client->network->Runner()->TickRate();
    // Five seconds of wait plus the two of grace for the spawning bots.
    EXPECT_NEAR(a.state->Block().WaitEndTick - configuredAt, 7 * rate, 1);
    // The race world spawns the bots and adds them.
    for (int i = 0; i < 3; ++i) {
        ObjectId bot = NoObject;
        a.client->network->SpawnBotCar({}, {}, "|Bot", [&](ObjectId id) { bot = id; });
        ASSERT_TRUE(rooms.RunUntil([&] { return bot != NoObject; }));
        // Bots are not found through playerCar, so they have to be added by hand on the master.
        EXPECT_TRUE(a.state->AddCar(bot));
    }
    EXPECT_FALSE(a.state->AddCar(a.car)) << "a car has one slot";
    // One player and three bots fill the race, which starts it without sitting out the grace.
    ASSERT_TRUE(rooms.RunUntil([&] { return a.state->CountdownStarted(); }, 1000)) << "full: starts at once";
    rooms.RunFor(1000);
    EXPECT_EQ(a.botsNeeded, 3) << "asked once";
}

TEST_F(RaceStateRoom, AFullRoomAsksForNoBotsAndAClientWithoutAuthorityChangesNothing)
{
    Racer& a = Join();
    Racer& b = Join();
    SpawnRaceState(a, Options(true));
    // No step runs between this copy and the comparison, so only b's own calls could change its
    // block, and each returns early without authority.
    const RaceStateBlock before = b.state->Block();
    b.state->RequestStart();
    b.state->Configure(Options());
    EXPECT_FALSE(b.state->AddCar(b.car));
    EXPECT_EQ(b.state->Block(), before);
    OnlineRaceOptions two = Options(true);
    // With two slots the two cars fill the race: no slot is free to ask a bot for, and a full race
    // starts before the wait ends.
    two.RaceSize = 2;
    a.state->Configure(two);
    ASSERT_TRUE(rooms.RunUntil([&] { return a.state->CountdownStarted(); }, 2000));
    EXPECT_EQ(a.botsNeeded, -1);
}

TEST_F(RaceStateRoom, TheMastersStartRequestStartsAtOnce)
{
    Racer& a = Join();
    Racer& b = Join();
    SpawnRaceState(a, Options());
    ASSERT_TRUE(rooms.RunUntil([&] { return a.state->RacerCount() == 2; }));
    // Two cars meet the minimum of 2, so the request alone decides; the limit below is much
    // shorter than the one used to sit out the fill wait.
    a.state->RequestStart();
    ASSERT_TRUE(rooms.RunUntil([&] { return b.state->CountdownStarted(); }, 500));
}

TEST_F(RaceStateRoom, AMinimumAboveFourIsFour)
{
    Racer& a = Join();
    OnlineRaceOptions options = Options();
    // The minimum of 9 is capped at 4, and the size of 2 is first raised to 9, then capped at 4 as
    // well.
    options.MinRacers = 9;
    options.RaceSize = 2;
    SpawnRaceState(a, options);
    EXPECT_EQ(a.state->Block().MinRacers, 4);
    EXPECT_EQ(a.state->Block().RaceSize, 4);
}

TEST_F(RaceStateRoom, AFirstFinishBringsTheEndForwardUnlessItIsAlreadyNear)
{
    Racer& a = Join();
    Racer& b = Join();
    OnlineRaceOptions options = Options();
    // A finish about 2 s into a 20 s race leaves some 18 s, so the 3 s limit is the nearer end and
    // replaces it.
    options.RaceSeconds = 20;
    options.AfterFirstFinishSeconds = 3;
    options.EndWarningSeconds = 2;
    SpawnRaceState(a, options);
    // The request stays in the block, so it may come before the cars have their slots.
    a.state->RequestStart();
    ASSERT_TRUE(rooms.RunUntil([&] { return a.started && b.started; }, 8000));
    rooms.RunFor(2000);
    // Any tick above 0 counts as finished; the master sees it on its next tick.
    finishTicks[b.car] = static_cast<std::int32_t>(Now(a));
    const Tick finishedAt = Now(a);
    ASSERT_TRUE(rooms.RunUntil([&] { return b.state->Block().EndTightened; }, 1000));
    const int rate = a.client->network->Runner()->TickRate();
    EXPECT_NEAR(b.state->Block().EndTick - finishedAt, 3 * rate, 2);
    // Widened from 2 s to 3 s, which is why the count below begins at 3.
    EXPECT_EQ(b.state->Block().WarningTicks, 3 * rate);
    ASSERT_TRUE(rooms.RunUntil([&] { return a.timeUp && b.timeUp; }, 5000));
    // No 0 follows, as the time-up event comes instead. The count shows at all because
    // localCarRacing is unset, which counts as racing.
    EXPECT_EQ(a.secondsLeft, (std::vector<int>{3, 2, 1}));
    // Frames go on after the end, giving a second time-up the chance to appear.
    rooms.RunFor(500);
    EXPECT_EQ(a.timeUp, 1) << "once";
}

TEST_F(RaceStateRoom, ALateFirstFinishLeavesTheEndWhereItWas)
{
    Racer& a = Join();
    // Needed only to reach the minimum of two racers.
    Join();
    OnlineRaceOptions options = Options();
    options.RaceSeconds = 4;
    // Ten seconds after the finish lies beyond the end of a 4 s race, so the later tick is
    // ignored.
    options.AfterFirstFinishSeconds = 10;
    SpawnRaceState(a, options);
    a.state->RequestStart();
    ASSERT_TRUE(rooms.RunUntil([&] { return a.started; }, 8000));
    const std::int32_t end = a.state->Block().EndTick;
    finishTicks[a.car] = static_cast<std::int32_t>(Now(a));
    // The flag turns true even though the end stays, so it shows that the master has dealt with
    // the finish.
    ASSERT_TRUE(rooms.RunUntil([&] { return a.state->Block().EndTightened; }, 1000));
    EXPECT_EQ(a.state->Block().EndTick, end);
}

TEST_F(RaceStateRoom, AMasterThatLeavesHandsTheRaceOnAndACarThatLeftLosesItsSlot)
{
    Racer& a = Join();
    Racer& b = Join();
    Racer& c = Join();
    SpawnRaceState(a, Options());
    ASSERT_TRUE(rooms.RunUntil([&] { return c.state->RacerCount() == 3; }));
    int masterChanges = 0;
    // The state does not listen to the room by itself; its owner has to pass the change on, as
    // done here for b.
    auto sub = b.client->network->Runner()->OnAuthorityChanged.Subscribe(
        [&](ObjectId object, PlayerNumber, PlayerNumber) {
            // Other objects can change hands when a client leaves, so only the race state's own
            // change is counted.
            if (object == b.state->Object()) {
                b.state->OnAuthorityChanged();
                ++masterChanges;
            }
        });
    a.client->network->Leave();
    ASSERT_TRUE(rooms.RunUntil([&] { return b.state->HasAuthority(); }, 3000));
    EXPECT_EQ(masterChanges, 1);
    // The player cars stay (the master drives what is left), so the race
    // still counts three; a car that is despawned loses its slot.
    c.client->network->Runner()->Despawn(c.car);
    // b is the master now, so it is b's Tick that finds the car gone and closes the gap.
    ASSERT_TRUE(rooms.RunUntil([&] { return b.state->RacerCount() == 2; }, 3000));
    EXPECT_EQ(b.state->CarAt(1), b.car) << "moved down to the front, in order";
    // The wait set by the first master is in the block, so it runs on. The two cars left still
    // meet the minimum, and c follows the start without a car of its own.
    ASSERT_TRUE(rooms.RunUntil([&] { return c.state->CountdownStarted(); }, 8000)) << "the new master starts it";
}

TEST(RaceStateBlockWords, RefusesWhatNoMasterWrites)
{
    RaceStateBlock block;
    block.SlotCount = 2;
    block.RaceSize = 4;
    auto words = block.ToWords();
    // The unchanged words must be accepted first, or the refusals below would prove nothing.
    EXPECT_EQ(RaceStateBlock::FromWords(words), block);
    for (auto [word, value] : std::vector<std::pair<std::size_t, std::uint32_t>>{
             {6, 5}, {7, 9}, {8, 5}, {5, 2}, {11, 7}, {0, 0x80000000u}, {10, 0xFFFFFFFFu}}) {
        // A fresh copy each time, so a refusal comes from that one word and not from an earlier
        // case.
        auto bad = words;
        bad[word] = value;
        EXPECT_FALSE(RaceStateBlock::FromWords(bad)) << word;
    }
    // The length is checked too: the first 16 words alone are not a block.
    EXPECT_FALSE(RaceStateBlock::FromWords(std::span(words).first(16)));
}

} // namespace
} // namespace CodeBase::Online
