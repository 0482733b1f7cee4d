/*
 * Checks the packet codec from both sides: what it writes must read back, and what it would not
 * write must be refused. The sample lists feed the round-trip test, which also cuts and extends
 * each packet, and serve as seeds for random mutation. Hand-made packets cover values and lengths
 * just outside the limits, and the last test checks the byte reader and writer underneath. Decoded
 * messages are compared by encoding them again, so the message types need no equality operator.
 */
#include "sdk/rooms/MessageCodec.h"

#include "sdk/rooms/ByteReader.h"
#include "sdk/rooms/ByteWriter.h"

#include <gtest/gtest.h>

#include <random>

using namespace Sdk::Rooms;
using namespace Sdk::Rooms::Wire;

namespace {

// One sample of each client message; a new type should be added here so that the round-trip and
// mutation tests cover it. The spawn has one long and one empty block to exercise both list
// lengths.
std::vector<ClientMessage> ClientSamples()
{
    Spawn spawn;
    spawn.requestId = 7;
    spawn.templateId = 2;
    spawn.pose = {1.5f, -2, 3, 0, 0.7071f, 0, 0.7071f};
    spawn.inputAuthority = 3;
    spawn.destroyWithOwner = false;
    spawn.blocks = {std::vector<std::uint32_t>(59, 0xDEADBEEF), {}};
    return {Join{"1.2", "player-7", 4}, Ping{-5, 120}, SetRoomOpen{false}, spawn, Despawn{9},
        WriteBlock{4, 1, 88, {1, 2, 3}}, CallRpc{4, 0, 1, {2}}, Leave{}};
}

std::vector<ServerMessage> ServerSamples()
{
    Spawned spawned;
    spawned.object = 5;
    spawned.templateId = 1;
    spawned.spawnedBy = spawned.stateAuthority = 2;
    spawned.inputAuthority = 2;
    spawned.pose = {0, 1, 2, 0, 0, 0, 1};
    spawned.requestId = 3;
    spawned.blocks = {{4, std::vector<std::uint32_t>(17, 1)}};
    return {Welcome{2, "ABCD2345", 60, 123456789, 1, true, 4, {{1, "a", 30}, {2, "b", 0}}},
        JoinRefused{JoinRefusal::Busy}, Pong{10, 20}, PlayerJoined{3, "c"}, PlayerLeft{1},
        PlayerRtts{{{1, 30}, {2, 45}}}, MasterChanged{2}, RoomOpenChanged{false}, spawned,
        SpawnRefused{3, SpawnRefusal::CapReached}, Despawned{5}, AuthorityChanged{5, 2, 0},
        BlockUpdate{5, 0, 9, {1, 2}}, RpcDelivery{5, 0, 1, 3, {1}}, Kicked{KickReason::RateLimited}};
}

template <typename Message> void ExpectEveryPrefixRefused(const std::vector<Message>& samples)
{
    for (const auto& sample : samples) {
        const auto bytes = Encode(sample);
        Message decoded;
        ASSERT_EQ(Decode(bytes, decoded), DecodeStatus::Ok) << "type " << int(bytes[1]);
        EXPECT_EQ(Encode(decoded), bytes) << "type " << int(bytes[1]);
        // Tries each length from 0 up to one byte short of the whole packet. The version byte is
        // intact wherever it is present, so the answer must be Malformed and not WrongVersion.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_EQ(Decode(std::span(bytes).first(length), decoded), DecodeStatus::Malformed)
                << "type " << int(bytes[1]) << " cut to " << length;
        }
        auto longer = bytes;
        longer.push_back(0);
        EXPECT_EQ(Decode(longer, decoded), DecodeStatus::Malformed) << "type " << int(bytes[1]) << " plus a byte";
    }
}

TEST(MessageCodecTest, EveryMessageRoundTripsAndEveryShorterOrLongerPacketIsRefused)
{
    ExpectEveryPrefixRefused(ClientSamples());
    ExpectEveryPrefixRefused(ServerSamples());
}

TEST(MessageCodecTest, ValuesOutOfRangeAreMalformedAndOtherVersionsAreNamed)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DecodeStatus client;
        DecodeStatus server;
    };
    // Overwrites one byte of a valid packet. Offsets count the two header bytes, so the body
    // starts at 2. In a Join with empty strings, two 2-byte lengths put the capacity at 2 + 2 + 2
    // = 6; in SpawnRefused the 4-byte request id puts the reason at 6 as well.
    auto patched = [](auto message, std::size_t at, std::uint8_t value) {
        auto bytes = Encode(message);
        bytes.at(at) = value;
        return bytes;
    };
    const auto M = DecodeStatus::Malformed;
    const Case cases[] = {
        {"type zero", {WireVersion, 0}, M, M},
        {"type past the client's last (a bodiless spawn for the server)", {WireVersion, 9}, M, M},
        {"type past the server's last", {WireVersion, 16}, M, M},
        {"boolean 2", patched(ClientMessage{SetRoomOpen{true}}, 2, 2), M, M},
        {"capacity 0", patched(ClientMessage{Join{"", "", 4}}, 6, 0), M, M},
        {"capacity 5", patched(ClientMessage{Join{"", "", 4}}, 6, 5), M, M},
        {"refusal reason past the last", patched(ServerMessage{JoinRefused{}}, 2, JoinRefusalCount), M, M},
        {"kick reason past the last", patched(ServerMessage{Kicked{}}, 2, KickReasonCount), M, M},
        {"spawn refusal past the last", patched(ServerMessage{SpawnRefused{}}, 6, SpawnRefusalCount), M, M},
        {"other version", {WireVersion + 1, 1, 0, 0}, DecodeStatus::WrongVersion, DecodeStatus::WrongVersion},
    };
    // Each packet goes through both decoders, even when it was built for one: the same type byte
    // names a different message on the other side, or none.
    for (const auto& c : cases) {
        ClientMessage client;
        ServerMessage server;
        EXPECT_EQ(Decode(c.bytes, client), c.client) << c.name;
        EXPECT_EQ(Decode(c.bytes, server), c.server) << c.name;
    }
}

TEST(MessageCodecTest, LengthsBeyondTheLimitsAreRefusedBeforeAnythingIsAllocated)
{
    // A block claiming 65535 words in a tiny packet, and one just over the limit.
    ByteWriter w;
    w.U8(WireVersion);
    w.U8(6); // WriteBlock
    w.U32(1);
    w.U8(0);
    w.U32(1);
    // The word count, with no words behind it. At four bytes each, 65535 words would need 262140
    // bytes.
    w.U16(0xFFFF);
    ClientMessage m;
    EXPECT_EQ(Decode(w.Bytes(), m), DecodeStatus::Malformed);

    // Encode does not enforce the limits, so it can build the oversized packets. All their bytes
    // are present, which means the limit refuses them and not a truncated read.
    WriteBlock big{1, 0, 1, std::vector<std::uint32_t>(MaxBlockWords + 1)};
    EXPECT_EQ(Decode(Encode(ClientMessage{big}), m), DecodeStatus::Malformed);
    Join longName{std::string(MaxAppVersionBytes + 1, 'x'), "", 4};
    EXPECT_EQ(Decode(Encode(ClientMessage{longName}), m), DecodeStatus::Malformed);
}

// The fuzz figure (a million per decoder) runs in bench/RoomsBench; here a
// smaller count keeps every test run honest.
TEST(MessageCodecTest, MutatedPacketsNeverCrashAndDecodeOnlyToCanonicalBytes)
{
    // A fixed seed, so a failing mutation comes up again on the next run.
    std::mt19937 random(1234);
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const auto& m : ClientSamples())
        seeds.push_back(Encode(m));
    for (const auto& m : ServerSamples())
        seeds.push_back(Encode(m));
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        auto bytes = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (random() % 4) {
            case 0:
                // An earlier cut may have left no bytes, and a remainder by zero is undefined. The
                // insertion below needs no such guard, as size() + 1 is at least 1.
                if (!bytes.empty())
                    bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
                break;
            case 1:
                if (!bytes.empty())
                    bytes.resize(random() % bytes.size());
                break;
            case 2: bytes.insert(bytes.begin() + static_cast<long>(random() % (bytes.size() + 1)), 0xFF); break;
            case 3:
                if (!bytes.empty())
                    bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            }
        }
        ClientMessage client;
        if (Decode(bytes, client) == DecodeStatus::Ok) {
            ++accepted;
            // An accepted packet must be exactly what Encode would write. If a boolean byte of 2
            // were read as true, for example, it would come back as 1 and fail here.
            ASSERT_EQ(Encode(client), bytes);
        }
        ServerMessage server;
        if (Decode(bytes, server) == DecodeStatus::Ok) {
            ++accepted;
            ASSERT_EQ(Encode(server), bytes);
        }
    }
    // Guards the loop itself: if nothing were accepted, the comparisons above would never have
    // run.
    EXPECT_GT(accepted, 0) << "some mutations (a changed number) stay valid";
}

TEST(ByteReaderTest, ReadsLittleEndianAndFailsStickily)
{
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    ByteReader r(bytes);
    EXPECT_EQ(r.U32(), 0x04030201u);
    EXPECT_EQ(r.U16(), 0u) << "only one byte is left";
    EXPECT_FALSE(r.Ok());
    // The byte 0x05 is still unread, yet the result is 0 because the failed U16 stopped the reader
    // for good.
    EXPECT_EQ(r.U8(), 0u) << "a failed reader stays failed";
    EXPECT_FALSE(r.Done());

    ByteWriter w;
    w.U64(0x0102030405060708ull);
    w.F32(-1.5f);
    w.String("hé");
    ByteReader back(w.Bytes());
    EXPECT_EQ(back.U64(), 0x0102030405060708ull);
    EXPECT_EQ(back.F32(), -1.5f);
    // The text has two characters but three bytes in UTF-8, so a limit of 3 is just enough.
    EXPECT_EQ(back.String(3), "hé");
    EXPECT_TRUE(back.Done());
    EXPECT_EQ(w.Bytes()[0], 0x08) << "least significant byte first";

    ByteReader limited(w.Bytes());
    // Skips the two numbers to bring the reader to the string.
    limited.U64();
    limited.F32();
    EXPECT_EQ(limited.String(2), "") << "three bytes exceed a limit of two";
    EXPECT_FALSE(limited.Ok());
}

} // namespace
