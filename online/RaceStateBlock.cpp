/*
 * Packs the race state into words and checks and unpacks them again, both by fixed position. A
 * field moved in ToWords needs the same move in FromWords, its checks included, or one field would
 * be read as another.
 */
#include "online/RaceStateBlock.h"

namespace CodeBase::Online {

std::array<std::uint32_t, RaceStateBlock::WordCount> RaceStateBlock::ToWords() const
{
    auto w = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return {w(StartTick), w(EndTick), w(RaceTicks), w(AfterFirstFinishTicks), w(WarningTicks), EndTightened ? 1u : 0u,
        w(SlotCount), w(RaceSize), w(MinRacers), w(CountdownTicks), w(WaitEndTick), FillsWithBots ? 1u : 0u,
        StartRequested ? 1u : 0u, SlotCars[0], SlotCars[1], SlotCars[2], SlotCars[3]};
}

std::optional<RaceStateBlock> RaceStateBlock::FromWords(std::span<const std::uint32_t> words)
{
    if (words.size() != WordCount)
        return std::nullopt;
    auto i = [&words](std::size_t at) { return static_cast<std::int32_t>(words[at]); };
    for (std::size_t flag : {5u, 11u, 12u}) {
        if (words[flag] > 1)
            return std::nullopt;
    }
    // Word 5 is a flag and already checked. The others are signed, so 0xFFFFFFFF reads as -1 and
    // is refused.
    for (std::size_t at = 0; at <= 10; ++at) {
        if (at != 5 && i(at) < 0)
            return std::nullopt;
    }
    RaceStateBlock b;
    b.StartTick = i(0);
    b.EndTick = i(1);
    b.RaceTicks = i(2);
    b.AfterFirstFinishTicks = i(3);
    b.WarningTicks = i(4);
    b.EndTightened = words[5] == 1;
    b.SlotCount = i(6);
    b.RaceSize = i(7);
    b.MinRacers = i(8);
    b.CountdownTicks = i(9);
    b.WaitEndTick = i(10);
    b.FillsWithBots = words[11] == 1;
    b.StartRequested = words[12] == 1;
    for (int s = 0; s < MaxSlots; ++s)
        b.SlotCars[static_cast<std::size_t>(s)] = words[13 + static_cast<std::size_t>(s)];
    // Negative values are already out, so this leaves 0 to 4 and SlotCount cannot exceed the size
    // of SlotCars.
    if (b.SlotCount > MaxSlots || b.RaceSize > MaxSlots || b.MinRacers > MaxSlots)
        return std::nullopt;
    return b;
}

} // namespace CodeBase::Online
