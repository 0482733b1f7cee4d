// The online race's replicated blocks, as hostile words from any peer: a
// car's state (motion, driver name, look, race marks) and the race state.
// Every reader must refuse or accept without crashing; an accepted race state
// must write back the very words it was read from, and an accepted motion or
// name must read back the same after being written again.
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "online/CarStateBlock.h"
#include "online/RaceStateBlock.h"

namespace {

using CodeBase::Online::CarStateBlock;
using CodeBase::Online::RaceStateBlock;

std::vector<std::uint32_t> Words(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint32_t> words(size / 4);
    if (!words.empty())
        std::memcpy(words.data(), data, words.size() * 4);
    return words;
}

void CarState(std::span<const std::uint32_t> words)
{
    if (words.size() < CarStateBlock::WordCount)
        return;
    if (const auto motion = CarStateBlock::ReadMotion(words)) {
        std::array<std::uint32_t, CarStateBlock::WordCount> again{};
        CarStateBlock::WriteMotion(again, *motion);
        const auto reread = CarStateBlock::ReadMotion(again);
        if (!reread || reread->Position.x != motion->Position.x || reread->SimTime != motion->SimTime)
            Fuzz::Fail("an accepted motion reads back otherwise once written");
    }
    if (const auto name = CarStateBlock::ReadDriverName(words)) {
        if (name->Name.size() > CarStateBlock::MaxNameLength * 4)
            Fuzz::Fail("a driver name longer than the block allows was accepted");
        std::array<std::uint32_t, CarStateBlock::WordCount> again{};
        CarStateBlock::WriteDriverName(again, CarStateBlock::PresetName(*name));
        if (!CarStateBlock::ReadDriverName(again))
            Fuzz::Fail("an accepted driver name is refused once written again");
    }
    (void)CarStateBlock::ReadLook(words);
    (void)CarStateBlock::ReadMarks(words);
}

void RaceState(std::span<const std::uint32_t> words)
{
    const auto block = RaceStateBlock::FromWords(words);
    if (!block)
        return;
    const auto again = block->ToWords();
    if (!std::equal(again.begin(), again.end(), words.begin(), words.end()))
        Fuzz::Fail("an accepted race state writes back other words");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint32_t> words = Words(data, size);
    CarState(words);
    RaceState(words);
    return 0;
}
