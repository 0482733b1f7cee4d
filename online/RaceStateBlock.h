#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "sdk/rooms/RoomTypes.h"

namespace CodeBase::Online {

// The replicated race state of a room: 17 32-bit words, written by the
// race state's authority (the master) only. Wire format, like the car block.
struct RaceStateBlock {
    static constexpr std::size_t WordCount = 17;
    static constexpr int MaxSlots = 4;

    std::int32_t StartTick = 0; // 0: not scheduled
    std::int32_t EndTick = 0; // 0: not scheduled
    std::int32_t RaceTicks = 0;
    std::int32_t AfterFirstFinishTicks = 0;
    std::int32_t WarningTicks = 0;
    bool EndTightened = false;
    std::int32_t SlotCount = 0;
    std::int32_t RaceSize = 0; // 0 until configured
    std::int32_t MinRacers = 0;
    std::int32_t CountdownTicks = 0;
    std::int32_t WaitEndTick = 0; // 0: no wait
    bool FillsWithBots = false;
    bool StartRequested = false;
    std::array<Sdk::Rooms::ObjectId, MaxSlots> SlotCars{};

    std::array<std::uint32_t, WordCount> ToWords() const;
    // Null for a block of the wrong size or one whose values no master
    // writes (negative ticks or counts, slot counts beyond 4, booleans
    // other than 0 or 1).
    static std::optional<RaceStateBlock> FromWords(std::span<const std::uint32_t> words);

    bool operator==(const RaceStateBlock&) const = default;
};

} // namespace CodeBase::Online
