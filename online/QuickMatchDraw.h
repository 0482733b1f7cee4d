#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/QuickMatchPool.h"

namespace CodeBase::Online {

// The draws that turn a room key into a location pool and a track number.
// Every step is fixed-width integer arithmetic with fixed constants so that
// every client, on every processor, draws the same: a mix of the key and a
// salt (a 64-bit multiply, an arithmetic shift by 33, a second multiply, a
// shift by 29, the low 31 bits kept), reduced modulo the choices.
class QuickMatchDraw {
public:
    static constexpr std::uint64_t MixPrimeA = 0x5851F42D4C957F2DULL; // 6364136223846793005
    static constexpr std::uint64_t MixPrimeB = 0x9E3779B97F4A7C15ULL;
    static constexpr int MixShiftA = 33;
    static constexpr int MixShiftB = 29;
    static constexpr std::int32_t LocationSalt = 104729;
    static constexpr std::int32_t TrackSalt = 7919;
    static constexpr int BonusTrackStep = 5; // every fifth race number is a bonus track

    // 0 .. 2^31-1.
    static std::int32_t Mixed(std::int64_t key, std::int32_t salt);
    // The pool of positive weight that the key draws, by weight; null when no
    // pool has a positive weight.
    static std::optional<StaticData::QuickMatchPool> Pool(
        const std::vector<StaticData::QuickMatchPool>& pools, std::int32_t roomKey);
    // The pool's playable race numbers, ascending.
    static std::vector<int> Tracks(const StaticData::QuickMatchPool& pool);
    // One of Tracks(pool); FirstTrack when the pool has none.
    static int Track(const StaticData::QuickMatchPool& pool, std::int32_t roomKey);
};

} // namespace CodeBase::Online
