#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/QuickMatchPool.h"
#include "track/TrackProfile.h"

namespace CodeBase::Online {

// The room's track from the room's name alone: the clients of a room
// exchange no track data. The key is FNV-1a over the name's UTF-16 code
// units (as the rooms service's other clients hash it), bit 31 cleared; it
// is also the track's seed.
class RoomTrack {
public:
    static constexpr std::uint32_t KeyOffset = 0x811C9DC5u; // FNV-1a offset basis
    static constexpr std::uint32_t KeyPrime = 16777619u; // FNV-1a prime

    // The name is UTF-8; an empty name gives 0. Case is not folded.
    static std::int32_t KeyFrom(std::string_view roomName);
    // The unmasked 32-bit FNV-1a over the name's UTF-16 code units.
    static std::uint32_t Fnv1a(std::string_view roomName);
    static std::optional<StaticData::QuickMatchPool> PoolOf(const StaticData::OnlineConfig& config, std::int32_t key);
    // None when the configuration gives no pool for the key.
    static std::optional<Logic::Track::TrackProfile> Of(std::string_view roomName, const StaticData::OnlineConfig& config);
};

} // namespace CodeBase::Online
