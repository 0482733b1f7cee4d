/*
 * Hands out racer names by walking a shuffled list of indices into a shared table. SetNames
 * empties that list, which makes the next GetName call Initialize; GetName then moves one shared
 * position forward and has FlagForRegion choose a flag for the entry's tag. Adding, dropping or
 * reordering a random draw changes what a seeded run produces afterwards.
 */
#include "core/NicknameBase.h"

#include "core/VantorTools.h"
#include "engine/base/Format.h"
#include "engine/random/Random.h"

namespace CodeBase::Data {

namespace {
constexpr int GenericNameChances = 20;
constexpr int FirstGenericDraw = 17; // draws 17, 18 and 19 give a generic name
constexpr int GenericNumberMin = 11;
constexpr int GenericNumberMaxExclusive = 99;
} // namespace

void NicknameBase::SetNames(std::vector<std::string> entries)
{
    _names = std::move(entries);
    // An empty list is what tells GetName to reshuffle; indices kept from a longer table could
    // point past the end of the new one.
    _ids.clear();
    _currentNameId = -1;
    _namesCount = 0;
}

void NicknameBase::Initialize(Engine::Random& random)
{
    _namesCount = static_cast<int>(_names.size());
    _ids = Extensions::VantorTools::Shuffle(_namesCount, random);
    _currentNameId = -1;
}

int NicknameBase::RandomElement(std::span<const int> flags, Engine::Random& random)
{
    // The flags must not be empty, or the index would have nothing to refer to.
    return flags[static_cast<std::size_t>(random.Range(0, static_cast<int>(flags.size())))];
}

int NicknameBase::FlagForRegion(std::string_view tag, Engine::Random& random)
{
    if (tag == "all")
        return random.Range(0, MaxFlags);
    if (tag == "mex")
        return RandomElement(MexicanFlag, random);
    if (tag == "cyr")
        return RandomElement(CyrillicFlags, random);
    if (tag == "ja")
        return RandomElement(JapaneseFlags, random);
    return 0;
}

int NicknameBase::FlagForLanguage(Engine::SystemLanguage language, Engine::Random& random)
{
    for (const Engine::SystemLanguage cyrillic : CyrillicLanguages) {
        if (language == cyrillic)
            return RandomElement(CyrillicFlags, random);
    }
    if (language == Engine::SystemLanguage::Spanish)
        return RandomElement(MexicanFlag, random);
    if (language == Engine::SystemLanguage::Japanese)
        return RandomElement(JapaneseFlags, random);
    return random.Range(0, MaxFlags);
}

std::string NicknameBase::GetName(Engine::Random& random)
{
    if (_ids.empty())
        Initialize(random);

    // The draw stands first, so it is used up even when there is no table.
    if (random.Range(0, GenericNameChances) >= FirstGenericDraw || _namesCount == 0) {
        const int flag = random.Range(0, MaxFlags);
        const int number = random.Range(GenericNumberMin, GenericNumberMaxExclusive);
        return Engine::Format("<sprite={0}>|Player {1}", flag, number);
    }

    _currentNameId += 1;
    // The list is a permutation of the table's indices: with 507 names, positions 0 to 506 give
    // each entry once and position 507 wraps to the first again.
    const int index = _ids[static_cast<std::size_t>(_currentNameId % _namesCount)];
    const std::string_view entry = _names[static_cast<std::size_t>(index)];
    const std::size_t bar = entry.find('|');
    // An entry without a bar is all name; its empty tag gets flag 0.
    const std::string_view tag = bar == std::string_view::npos ? std::string_view{} : entry.substr(0, bar);
    const std::string_view name = bar == std::string_view::npos ? entry : entry.substr(bar + 1);

    return Engine::Format("<sprite={0}>|{1}", FlagForRegion(tag, random), name);
}

} // namespace CodeBase::Data
