/*
 * Writes a message as a version byte, a type byte and a body, and reads it back. Encoding visits
 * the variant and picks the Put overload for the message it holds; decoding checks the header,
 * walks to the alternative the type byte names and fills it with the matching Get. Each Put and
 * Get pair must handle the same fields in the same order, since nothing in the packet labels them.
 * Readers report a bad value through ByteReader::Fail and carry on; the failure sticks, and one
 * check at the end of decoding turns it into Malformed.
 */
#include "sdk/rooms/MessageCodec.h"

#include "sdk/rooms/ByteReader.h"
#include "sdk/rooms/ByteWriter.h"

#include <type_traits>

namespace Sdk::Rooms::Wire {
namespace {

// Type bytes are the variant's alternative index plus one; 0 is never sent.
template <typename Variant> std::uint8_t TypeOf(const Variant& message)
{
    // The order of alternatives in the variant is therefore part of the wire format: moving one
    // renumbers the messages after it. Join has to stay first among the client messages, because
    // JoinType is fixed at 1.
    return static_cast<std::uint8_t>(message.index() + 1);
}

void Put(ByteWriter& w, const Pose& p)
{
    // GetPose must list the fields in this same order. A mismatch would still decode without an
    // error, only with values in the wrong fields.
    for (float f : {p.px, p.py, p.pz, p.rx, p.ry, p.rz, p.rw})
        w.F32(f);
}

Pose GetPose(ByteReader& r)
{
    Pose p;
    for (float* f : {&p.px, &p.py, &p.pz, &p.rx, &p.ry, &p.rz, &p.rw})
        *f = r.F32();
    return p;
}

// Accepts 0 to count - 1, so with a count of 3 the byte 2 passes and 3 fails. An out-of-range
// value is still cast and returned, but the reader has failed by then and the message is never
// handed out.
template <typename Enum> Enum GetEnum(ByteReader& r, std::uint8_t count)
{
    const std::uint8_t value = r.U8();
    if (value >= count)
        r.Fail();
    return static_cast<Enum>(value);
}

// ---- writers ----------------------------------------------------------------

void Put(ByteWriter& w, const Join& m)
{
    w.String(m.appVersion);
    w.String(m.userId);
    w.U8(m.maxPlayers);
}
void Put(ByteWriter& w, const Ping& m)
{
    w.I64(m.clientTimeMs);
    w.U32(m.rttMs);
}
void Put(ByteWriter& w, const SetRoomOpen& m)
{
    w.Bool(m.open);
}
void Put(ByteWriter& w, const Spawn& m)
{
    w.U32(m.requestId);
    w.U32(m.templateId);
    Put(w, m.pose);
    w.U32(m.inputAuthority);
    w.Bool(m.destroyWithOwner);
    // The count travels in one byte and is not checked here, so the caller must keep the list
    // within MaxBlocksPerObject, the most the reader accepts.
    w.U8(static_cast<std::uint8_t>(m.blocks.size()));
    for (const auto& block : m.blocks)
        w.Words(block);
}
void Put(ByteWriter& w, const Despawn& m)
{
    w.U32(m.object);
}
void Put(ByteWriter& w, const WriteBlock& m)
{
    w.U32(m.object);
    w.U8(m.block);
    w.U32(m.sequence);
    w.Words(m.words);
}
void Put(ByteWriter& w, const CallRpc& m)
{
    w.U32(m.object);
    w.U16(m.component);
    w.U16(m.call);
    w.Words(m.arguments);
}
// Has no body: the packet is just the two header bytes. The empty overload is needed because the
// visitor calls Put for whichever message it finds.
void Put(ByteWriter&, const Leave&) { }

void Put(ByteWriter& w, const Welcome& m)
{
    w.U32(m.you);
    w.String(m.roomName);
    w.U16(m.tickRate);
    w.I64(m.roomTimeMs);
    w.U32(m.master);
    w.Bool(m.open);
    w.U8(m.capacity);
    // The player count comes before the entries, as the reader needs it to know where the list
    // ends.
    w.U8(static_cast<std::uint8_t>(m.players.size()));
    for (const auto& p : m.players) {
        w.U32(p.number);
        w.String(p.userId);
        w.U32(p.rttMs);
    }
}
void Put(ByteWriter& w, const JoinRefused& m)
{
    w.U8(static_cast<std::uint8_t>(m.reason));
}
void Put(ByteWriter& w, const Pong& m)
{
    w.I64(m.clientTimeMs);
    w.I64(m.roomTimeMs);
}
void Put(ByteWriter& w, const PlayerJoined& m)
{
    w.U32(m.number);
    w.String(m.userId);
}
void Put(ByteWriter& w, const PlayerLeft& m)
{
    w.U32(m.number);
}
void Put(ByteWriter& w, const PlayerRtts& m)
{
    w.U8(static_cast<std::uint8_t>(m.entries.size()));
    for (const auto& e : m.entries) {
        w.U32(e.number);
        w.U32(e.rttMs);
    }
}
void Put(ByteWriter& w, const MasterChanged& m)
{
    w.U32(m.master);
}
void Put(ByteWriter& w, const RoomOpenChanged& m)
{
    w.Bool(m.open);
}
void Put(ByteWriter& w, const Spawned& m)
{
    w.U32(m.object);
    w.U32(m.templateId);
    w.U32(m.spawnedBy);
    w.U32(m.stateAuthority);
    w.U32(m.inputAuthority);
    Put(w, m.pose);
    w.Bool(m.destroyWithOwner);
    w.U32(m.requestId);
    w.U8(static_cast<std::uint8_t>(m.blocks.size()));
    for (const auto& b : m.blocks) {
        // Unlike the blocks of a Spawn request, each block here carries its version in front of
        // its words.
        w.U32(b.version);
        w.Words(b.words);
    }
}
void Put(ByteWriter& w, const SpawnRefused& m)
{
    w.U32(m.requestId);
    w.U8(static_cast<std::uint8_t>(m.reason));
}
void Put(ByteWriter& w, const Despawned& m)
{
    w.U32(m.object);
}
void Put(ByteWriter& w, const AuthorityChanged& m)
{
    w.U32(m.object);
    w.U32(m.stateAuthority);
    w.U32(m.inputAuthority);
}
void Put(ByteWriter& w, const BlockUpdate& m)
{
    w.U32(m.object);
    w.U8(m.block);
    w.U32(m.version);
    w.Words(m.words);
}
void Put(ByteWriter& w, const RpcDelivery& m)
{
    w.U32(m.object);
    w.U16(m.component);
    w.U16(m.call);
    w.U32(m.caller);
    w.Words(m.arguments);
}
void Put(ByteWriter& w, const Kicked& m)
{
    w.U8(static_cast<std::uint8_t>(m.reason));
}

// ---- readers ----------------------------------------------------------------

void Get(ByteReader& r, Join& m)
{
    // The limits passed to the reader apply to the encoded bytes, not to characters: an accented
    // letter takes two bytes in UTF-8.
    m.appVersion = r.String(MaxAppVersionBytes);
    m.userId = r.String(MaxUserIdBytes);
    m.maxPlayers = r.U8();
    // A capacity must lie between 1 and MaxRoomCapacity, both included; Welcome applies the same
    // range to the room's capacity.
    if (m.maxPlayers == 0 || m.maxPlayers > MaxRoomCapacity)
        r.Fail();
}
void Get(ByteReader& r, Ping& m)
{
    m.clientTimeMs = r.I64();
    m.rttMs = r.U32();
}
void Get(ByteReader& r, SetRoomOpen& m)
{
    m.open = r.Bool();
}
void Get(ByteReader& r, Spawn& m)
{
    m.requestId = r.U32();
    m.templateId = r.U32();
    m.pose = GetPose(r);
    m.inputAuthority = r.U32();
    m.destroyWithOwner = r.Bool();
    const std::size_t count = r.U8();
    // A count equal to the limit is allowed, so this compares with > where a block index compares
    // with >=.
    if (count > MaxBlocksPerObject)
        r.Fail();
    // The r.Ok() test skips the loop after an excessive count and ends it at the first entry that
    // fails. Without it, a truncated packet claiming many blocks would go on adding empty ones.
    for (std::size_t i = 0; i < count && r.Ok(); ++i)
        m.blocks.push_back(r.Words(MaxBlockWords));
}
void Get(ByteReader& r, Despawn& m)
{
    m.object = r.U32();
}
void Get(ByteReader& r, WriteBlock& m)
{
    m.object = r.U32();
    m.block = r.U8();
    // The block is a zero-based index, so MaxBlocksPerObject itself is already out of range.
    if (m.block >= MaxBlocksPerObject)
        r.Fail();
    m.sequence = r.U32();
    m.words = r.Words(MaxBlockWords);
}
void Get(ByteReader& r, CallRpc& m)
{
    m.object = r.U32();
    m.component = r.U16();
    m.call = r.U16();
    m.arguments = r.Words(MaxRpcWords);
}
void Get(ByteReader&, Leave&) { }

void Get(ByteReader& r, Welcome& m)
{
    m.you = r.U32();
    m.roomName = r.String(MaxRoomNameBytes);
    m.tickRate = r.U16();
    // Accepts 1 to 1000, both included.
    if (m.tickRate == 0 || m.tickRate > 1000)
        r.Fail();
    m.roomTimeMs = r.I64();
    m.master = r.U32();
    m.open = r.Bool();
    m.capacity = r.U8();
    if (m.capacity == 0 || m.capacity > MaxRoomCapacity)
        r.Fail();
    const std::size_t count = r.U8();
    // Bounds the list before any entry is built; on failure the loop below does not run at all.
    if (count > MaxPlayersListed)
        r.Fail();
    for (std::size_t i = 0; i < count && r.Ok(); ++i) {
        PlayerEntry p;
        p.number = r.U32();
        p.userId = r.String(MaxUserIdBytes);
        p.rttMs = r.U32();
        m.players.push_back(std::move(p));
    }
}
void Get(ByteReader& r, JoinRefused& m)
{
    m.reason = GetEnum<JoinRefusal>(r, JoinRefusalCount);
}
void Get(ByteReader& r, Pong& m)
{
    m.clientTimeMs = r.I64();
    m.roomTimeMs = r.I64();
}
void Get(ByteReader& r, PlayerJoined& m)
{
    m.number = r.U32();
    m.userId = r.String(MaxUserIdBytes);
}
void Get(ByteReader& r, PlayerLeft& m)
{
    m.number = r.U32();
}
void Get(ByteReader& r, PlayerRtts& m)
{
    const std::size_t count = r.U8();
    if (count > MaxPlayersListed)
        r.Fail();
    // Stops at the first failed read, so the list never grows by more than one entry past the end
    // of the data.
    for (std::size_t i = 0; i < count && r.Ok(); ++i) {
        RttEntry e;
        e.number = r.U32();
        e.rttMs = r.U32();
        m.entries.push_back(e);
    }
}
void Get(ByteReader& r, MasterChanged& m)
{
    m.master = r.U32();
}
void Get(ByteReader& r, RoomOpenChanged& m)
{
    m.open = r.Bool();
}
void Get(ByteReader& r, Spawned& m)
{
    m.object = r.U32();
    m.templateId = r.U32();
    m.spawnedBy = r.U32();
    m.stateAuthority = r.U32();
    m.inputAuthority = r.U32();
    m.pose = GetPose(r);
    m.destroyWithOwner = r.Bool();
    m.requestId = r.U32();
    const std::size_t count = r.U8();
    // Same limit as in a Spawn request, so an object has no more blocks when announced than when
    // requested.
    if (count > MaxBlocksPerObject)
        r.Fail();
    for (std::size_t i = 0; i < count && r.Ok(); ++i) {
        BlockState b;
        b.version = r.U32();
        b.words = r.Words(MaxBlockWords);
        m.blocks.push_back(std::move(b));
    }
}
void Get(ByteReader& r, SpawnRefused& m)
{
    m.requestId = r.U32();
    m.reason = GetEnum<SpawnRefusal>(r, SpawnRefusalCount);
}
void Get(ByteReader& r, Despawned& m)
{
    m.object = r.U32();
}
void Get(ByteReader& r, AuthorityChanged& m)
{
    m.object = r.U32();
    m.stateAuthority = r.U32();
    m.inputAuthority = r.U32();
}
void Get(ByteReader& r, BlockUpdate& m)
{
    m.object = r.U32();
    m.block = r.U8();
    if (m.block >= MaxBlocksPerObject)
        r.Fail();
    m.version = r.U32();
    m.words = r.Words(MaxBlockWords);
}
void Get(ByteReader& r, RpcDelivery& m)
{
    m.object = r.U32();
    m.component = r.U16();
    m.call = r.U16();
    m.caller = r.U32();
    m.arguments = r.Words(MaxRpcWords);
}
void Get(ByteReader& r, Kicked& m)
{
    m.reason = GetEnum<KickReason>(r, KickReasonCount);
}

// Both directions share this. A new message type needs its own Put and Get above these templates;
// without them the visit here or the read in DecodeAlternative does not compile.
template <typename Variant> std::vector<std::uint8_t> EncodeAny(const Variant& message)
{
    ByteWriter w;
    w.U8(WireVersion);
    w.U8(TypeOf(message));
    std::visit([&](const auto& m) { Put(w, m); }, message);
    return w.Take();
}

// Builds the alternative whose type byte is `type`, reads it, and accepts it
// only when every byte was used.
template <typename Variant, std::size_t I = 0> bool DecodeAlternative(ByteReader& r, std::size_t index, Variant& out)
{
    // The index is known only at run time but the message type must be fixed at compile time, so
    // the function tries I = 0, 1, 2 and so on, each in its own instantiation. An index of 5
    // passes through five of them before the sixth builds its message.
    if constexpr (I < std::variant_size_v<Variant>) {
        if (index == I) {
            std::variant_alternative_t<I, Variant> message;
            Get(r, message);
            // Done is false both when bytes are left over and when an earlier read or range check
            // failed, so this one test covers the Fail calls in all the readers.
            if (!r.Done())
                return false;
            // Assigned only after the check, so a refused packet leaves the caller's message as it
            // was.
            out = std::move(message);
            return true;
        }
        return DecodeAlternative<Variant, I + 1>(r, index, out);
    } else {
        // Ends the recursion once the alternatives run out. DecodeAny has already refused such an
        // index.
        return false;
    }
}

template <typename Variant> DecodeStatus DecodeAny(std::span<const std::uint8_t> packet, Variant& out)
{
    ByteReader r(packet);
    const std::uint8_t version = r.U8();
    const std::uint8_t type = r.U8();
    // Comes before the version check: missing bytes read as 0, and an empty packet would otherwise
    // be reported as another version instead of as malformed.
    if (!r.Ok())
        return DecodeStatus::Malformed;
    // Tested before the type, since another version may number its messages differently and its
    // type byte cannot be judged here.
    if (version != WireVersion)
        return DecodeStatus::WrongVersion;
    if (type == 0 || type > std::variant_size_v<Variant>)
        return DecodeStatus::Malformed;
    // Type bytes start at 1 and alternatives at 0, so type 6 selects index 5. The zero check above
    // keeps the subtraction from wrapping.
    return DecodeAlternative(r, type - 1u, out) ? DecodeStatus::Ok : DecodeStatus::Malformed;
}

} // namespace

std::vector<std::uint8_t> Encode(const ClientMessage& message)
{
    return EncodeAny(message);
}
std::vector<std::uint8_t> Encode(const ServerMessage& message)
{
    return EncodeAny(message);
}

// The type of `out` selects the direction. Type numbers overlap between the two variants and the
// packet does not say who sent it, so the caller must know which side it came from.
DecodeStatus Decode(std::span<const std::uint8_t> packet, ClientMessage& out)
{
    return DecodeAny(packet, out);
}
DecodeStatus Decode(std::span<const std::uint8_t> packet, ServerMessage& out)
{
    return DecodeAny(packet, out);
}

std::uint8_t PacketType(std::span<const std::uint8_t> packet)
{
    // Looks at neither the version nor the body, so it also works on packets that Decode refuses.
    // A result of 0 cannot be mistaken for a message, because types start at 1.
    return packet.size() >= 2 ? packet[1] : 0;
}

} // namespace Sdk::Rooms::Wire
