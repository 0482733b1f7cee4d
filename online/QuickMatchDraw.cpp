/*
 * Draws a pool and a race number from a room key with no stored state. Pool and Track each salt
 * the key differently, so one draw does not simply repeat the other. The order of the pool list
 * matters, because Pool counts the weights down along it.
 */
#include "online/QuickMatchDraw.h"

namespace CodeBase::Online {

std::int32_t QuickMatchDraw::Mixed(std::int64_t key, std::int32_t salt)
{
    // Unsigned arithmetic wraps by definition; the casts keep two's-complement
    // bit patterns, so this is the signed 64-bit mix without its overflow.
    std::uint64_t x = static_cast<std::uint64_t>(key) * MixPrimeA
        + static_cast<std::uint64_t>(static_cast<std::int64_t>(salt));
    // A set top bit fills the upper 33 bits with ones, as a signed shift would.
    const std::uint64_t signFill = (x >> 63) != 0 ? ~(~0ULL >> MixShiftA) : 0; // arithmetic shift
    x ^= (x >> MixShiftA) | signFill;
    x *= MixPrimeB;
    const auto y = static_cast<std::uint32_t>(x ^ (x >> MixShiftB));
    return static_cast<std::int32_t>(y & 0x7FFFFFFFu);
}

std::optional<StaticData::QuickMatchPool> QuickMatchDraw::Pool(
    const std::vector<StaticData::QuickMatchPool>& pools, std::int32_t roomKey)
{
    std::vector<const StaticData::QuickMatchPool*> kept;
    std::int64_t total = 0;
    for (const auto& pool : pools) {
        if (pool.Weight > 0) {
            kept.push_back(&pool);
            total += pool.Weight;
        }
    }
    if (kept.empty() || total <= 0)
        return std::nullopt;
    // Weights 3, 0 and 1 total 4: draws 0 to 2 give the first pool, 3 gives the third.
    std::int64_t d = Mixed(roomKey, LocationSalt) % total;
    for (const auto* pool : kept) {
        d -= pool->Weight;
        if (d < 0)
            return *pool;
    }
    return *kept.back();
}

std::vector<int> QuickMatchDraw::Tracks(const StaticData::QuickMatchPool& pool)
{
    std::vector<int> tracks;
    // Counted in 64 bits so extreme bounds cannot overflow; a LastTrack below FirstTrack gives an
    // empty list.
    const std::int64_t count = static_cast<std::int64_t>(pool.LastTrack) - pool.FirstTrack + 1;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto track = static_cast<int>(pool.FirstTrack + i);
        // Tracks 4 to 11 become 4, 6, 7, 8, 9, 11.
        if (pool.SkipBonusTracks && track % BonusTrackStep == 0)
            continue;
        tracks.push_back(track);
    }
    return tracks;
}

int QuickMatchDraw::Track(const StaticData::QuickMatchPool& pool, std::int32_t roomKey)
{
    const auto tracks = Tracks(pool);
    if (tracks.empty())
        return pool.FirstTrack;
    return tracks[static_cast<std::size_t>(Mixed(roomKey, TrackSalt)) % tracks.size()];
}

} // namespace CodeBase::Online
