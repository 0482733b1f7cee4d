/*
 * Turns a room name into a key, and the key into a track profile. The configuration picks the
 * pool, then the same key draws the track from it, so equal names and equal configurations give
 * equal profiles. The functions share no state.
 */
#include "online/RoomTrack.h"

#include "core/OnlineConfig.h"
#include "engine/ui/Utf8.h"
#include "online/QuickMatchDraw.h"

namespace CodeBase::Online {

std::uint32_t RoomTrack::Fnv1a(std::string_view roomName)
{
    std::uint32_t h = KeyOffset;
    auto mix = [&h](std::uint32_t unit) {
        h ^= unit;
        h *= KeyPrime; // unsigned: kept to 32 bits by definition
    };
    for (const char32_t c : Engine::Utf8::Decode(roomName)) {
        if (c >= 0x10000) {
            // A code point above 0xFFFF goes in as its surrogate pair: 0x1F3C1 less 0x10000 is
            // 0xF3C1, which splits into 0xD83C and 0xDFC1.
            const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000u;
            mix(0xD800u + (v >> 10));
            mix(0xDC00u + (v & 0x3FFu));
        } else {
            mix(static_cast<std::uint32_t>(c));
        }
    }
    return h;
}

std::int32_t RoomTrack::KeyFrom(std::string_view roomName)
{
    if (roomName.empty())
        return 0;
    return static_cast<std::int32_t>(Fnv1a(roomName) & 0x7FFFFFFFu);
}

std::optional<StaticData::QuickMatchPool> RoomTrack::PoolOf(const StaticData::OnlineConfig& config, std::int32_t key)
{
    // Only the random mode looks at the key; a fixed location ignores it.
    if (config.RandomQuickMatchLocation)
        return QuickMatchDraw::Pool(config.QuickMatchPools, key);
    if (const auto* pool = config.FixedLocationPool())
        return *pool;
    return std::nullopt;
}

std::optional<Logic::Track::TrackProfile> RoomTrack::Of(
    std::string_view roomName, const StaticData::OnlineConfig& config)
{
    const std::int32_t key = KeyFrom(roomName);
    const auto pool = PoolOf(config, key);
    if (!pool)
        return std::nullopt;
    return Logic::Track::TrackProfile{key, pool->Location, QuickMatchDraw::Track(*pool, key)};
}

} // namespace CodeBase::Online
