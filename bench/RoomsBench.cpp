// Room service figures: decoders under a million mutated packets each, a
// four-racer session on a bad network, and a join flood from one address.
// Run under the asan preset for the decoder figure to mean "no crash, no UB".
#include "sdk/rooms/MemoryRoomsRig.h"
#include "sdk/rooms/MessageCodec.h"

#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Sdk::Rooms;
using namespace Sdk::Rooms::Wire;

namespace {

// Valid packets to start from, five from clients and four from the server. Both decoders draw from
// the whole set, so each also meets messages meant for the other direction. The 59-word blocks
// match the block size in Templates.
std::vector<std::vector<std::uint8_t>> SeedPackets()
{
    Spawn spawn;
    spawn.templateId = 1;
    spawn.blocks = {std::vector<std::uint32_t>(59, 3)};
    Spawned spawned;
    spawned.object = 1;
    spawned.blocks = {{1, std::vector<std::uint32_t>(59, 3)}};
    return {Encode(ClientMessage{Join{"1", "user", 4}}), Encode(ClientMessage{Ping{1, 2}}),
        Encode(ClientMessage{spawn}), Encode(ClientMessage{WriteBlock{1, 0, 1, std::vector<std::uint32_t>(59, 1)}}),
        Encode(ClientMessage{CallRpc{1, 0, 1, {2}}}),
        Encode(ServerMessage{Welcome{1, "ROOM", 60, 5, 1, true, 4, {{1, "a", 3}}}}), Encode(ServerMessage{spawned}),
        Encode(ServerMessage{BlockUpdate{1, 0, 2, std::vector<std::uint32_t>(17, 1)}}),
        Encode(ServerMessage{PlayerRtts{{{1, 2}, {2, 3}}}})};
}

template <typename Message> void MutatedDecode(benchmark::State& state)
{
    const auto seeds = SeedPackets();
    // The fixed seed repeats the same million packets, so a failing one can be reached again.
    std::mt19937 random(99);
    std::int64_t accepted = 0;
    for (auto _ : state) {
        auto bytes = seeds[random() % seeds.size()];
        // One to four edits per packet, each overwriting, cutting or inserting at a random place.
        for (int e = 1 + static_cast<int>(random() % 4); e > 0; --e) {
            // An earlier cut can leave the packet empty, and a remainder by zero is undefined,
            // hence the fixed 0.
            const auto where = bytes.empty() ? 0 : random() % bytes.size();
            switch (random() % 3) {
            case 0:
                if (!bytes.empty())
                    bytes[where] = static_cast<std::uint8_t>(random());
                break;
            // The position is below the size, so a cut always shortens a packet that has bytes;
            // position 0 empties it.
            case 1: bytes.resize(where); break;
            case 2: bytes.insert(bytes.begin() + static_cast<long>(where), static_cast<std::uint8_t>(random())); break;
            }
        }
        Message message;
        // Some edits leave a valid packet, such as a byte overwritten with its own value, so
        // acceptances are counted and not treated as errors.
        accepted += Decode(bytes, message) == DecodeStatus::Ok ? 1 : 0;
        benchmark::DoNotOptimize(message);
    }
    state.counters["accepted"] = static_cast<double>(accepted);
}
BENCHMARK(MutatedDecode<ClientMessage>)->Name("MutatedClientMessages")->Iterations(1000000);
BENCHMARK(MutatedDecode<ServerMessage>)->Name("MutatedServerMessages")->Iterations(1000000);

TemplateRegistry Templates()
{
    TemplateRegistry registry;
    registry.Add({1, "Car", {59}, {{0, 1, 1}}, 4});
    return registry;
}

// 20 s of four racers writing a pose every tick at 20 % loss, 100 ms latency
// and 4 % reordering, virtual time. Counters: share of poses seen by the other
// racers, and whether every racer ended with every final block.
void FourRacerSession(benchmark::State& state)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    double seenShare = 0, converged = 0, disconnects = 0;
    for (auto _ : state) {
        MemoryRoomsRig rig(Templates(), {}, 5);
        rig.Network().SetConditions({100, 10, 0.20, 0.04});
        std::vector<RoomClient*> racers;
        // Filled in later by the spawn callbacks. The size is fixed up front because those
        // callbacks and the tick handlers index into it by reference.
        std::vector<ObjectId> cars(4, NoObject);
        for (int i = 0; i < 4; ++i) {
            racers.push_back(&rig.AddClient());
            rig.Join(*racers.back());
        }
        for (std::size_t i = 0; i < 4; ++i)
            racers[i]->Spawn({1, {}, racers[i]->LocalPlayer(), true, {}}, [&, i](ObjectId id) { cars[i] = id; });
        // Gives the spawn replies a second of virtual time to arrive, since the tick handlers
        // below write to the ids they deliver.
        rig.RunFor(1000);
        // 20 s at 60 poses a second.
        constexpr std::uint32_t Poses = 1200;
        std::vector<std::uint32_t> written(4, 0);
        std::uint64_t seen = 0;
        // Declared after the counters its handlers capture by reference, so it is destroyed before
        // them.
        Engine::SubscriptionBag subs;
        for (std::size_t i = 0; i < 4; ++i) {
            subs += racers[i]->OnDisconnected.Subscribe([&](ShutdownReason) { ++disconnects; });
            subs += racers[i]->OnBlockChanged.Subscribe([&](ObjectId, std::size_t) { ++seen; });
            subs += racers[i]->OnTick.Subscribe([&, i](Tick) {
                // Stopping at a known count lets the check at the end know which final value to
                // expect.
                if (written[i] >= Poses)
                    return;
                std::vector<std::uint32_t> words(59, 0);
                // The first word carries the pose's number, 1 to 1200, and the rest stay zero; the
                // final check compares this word alone.
                words[0] = ++written[i];
                racers[i]->WriteBlock(cars[i], 0, words);
            });
        }
        // Five seconds longer than the writing takes, so that last blocks lost or delayed on the
        // way still have time to get through.
        rig.RunFor(25000, 8);
        // Four racers each send 1,200 poses to three others, so 14,400 changes would be a share of
        // 1.
        seenShare = static_cast<double>(seen) / (3.0 * 4.0 * Poses);
        converged = 1;
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = 0; j < 4; ++j) {
                // Looks at all 12 pairs of reader and foreign car. The empty test must come first,
                // because a block that never arrived has no first word to read.
                if (i != j && (racers[i]->Block(cars[j], 0).empty() || racers[i]->Block(cars[j], 0)[0] != Poses))
                    converged = 0;
            }
        }
    }
    // This share and converged come from the last iteration, while disconnects adds up over all of
    // them.
    state.counters["posesSeen"] = seenShare;
    state.counters["converged"] = converged;
    state.counters["disconnects"] = disconnects;
}
BENCHMARK(FourRacerSession)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,000 join packets a second from one address for 5 s of virtual time.
void JoinFlood(benchmark::State& state)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    double replies = 0;
    for (auto _ : state) {
        MemoryRoomsRig rig(Templates());
        auto attacker = rig.Network().CreateClient("10.6.6.6");
        replies = 0;
        for (int ms = 0; ms < 5000; ++ms) {
            // Ten connection attempts per virtual millisecond, 50,000 over the whole run.
            for (int k = 0; k < 10; ++k)
                attacker->Connect(MemoryRoomsRig::ServerAddress);
            rig.Step(1);
            TransportEvent e;
            // Events are drained every millisecond, and a join goes out only once its connection
            // is reported open.
            while (attacker->Poll(e)) {
                if (e.type == TransportEvent::Type::Connected)
                    attacker->Send(e.connection, Channel::Reliable, Encode(ClientMessage{Join{"1", "f", 4}}));
            }
        }
        replies = static_cast<double>(rig.Server().Stats().joinReplies);
    }
    const RoomServerOptions defaults;
    state.counters["replies"] = replies;
    // The figure to hold replies against: the burst plus five seconds at the steady rate. A burst
    // of 10 and a rate of 2 would allow 20. It reads the default options, as the rig above is
    // given none.
    state.counters["allowed"] = defaults.joinBurst + defaults.joinsPerSecond * 5;
}
BENCHMARK(JoinFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
