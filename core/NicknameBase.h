#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/SystemLanguage.h"
#include "engine/random/RandomFwd.h"

namespace CodeBase::Data {

// Names for computer drivers: the authored table (SetNames, from the static
// data service's Load) handed out in a shuffled order,
// each name decorated with a flag sprite of its region, as
// "<sprite=FLAG>|NAME". Readers split the text at the "|".
//
// The order and position are process-wide, as the drivers of every race
// draw from the same sequence. Every draw uses the generator passed in (the
// game's one), so a seeded run hands out the same names.
class NicknameBase {
public:
    // Flag sprites are numbered 0 to MaxFlags - 1.
    static constexpr int MaxFlags = 35;
    static constexpr std::array<int, 7> CyrillicFlags = {0, 1, 2, 23, 24, 25, 30};
    static constexpr std::array<int, 2> MexicanFlag = {0, 16};
    static constexpr std::array<int, 7> JapaneseFlags = {0, 1, 2, 6, 7, 19, 24};
    static constexpr std::array<Engine::SystemLanguage, 5> CyrillicLanguages
        = {Engine::SystemLanguage::Russian, Engine::SystemLanguage::Ukrainian, Engine::SystemLanguage::Belarusian,
            Engine::SystemLanguage::Bulgarian, Engine::SystemLanguage::SerboCroatian};

    // Each entry is a region tag ("all", "cyr", "ja" or "mex"), "|" and a name
    // of 3 to 16 characters. Replacing the table starts its order afresh (the
    // next draw shuffles it).
    static void SetNames(std::vector<std::string> entries);
    // The table; empty until SetNames.
    static const std::vector<std::string>& Names() { return _names; }

    // Reshuffles the table order and starts it from its beginning.
    static void Initialize(Engine::Random& random);

    // The next racer name. Three times in twenty it is a generic
    // "Player 11".."Player 98" with any flag, and the table does not advance;
    // otherwise it is the next table entry in the shuffled order, which starts
    // over after all entries. Initializes the order first if nobody did. With
    // no table every name is a generic one.
    static std::string GetName(Engine::Random& random);

    // The flag for an entry's region tag: any flag for "all", one of the
    // region's flags for "cyr", "ja" and "mex", 0 for anything else.
    static int FlagForRegion(std::string_view tag, Engine::Random& random);

    // The player's own first flag, from the device language: a Cyrillic
    // region's flag for the Cyrillic languages, the Mexican set for Spanish,
    // the Japanese set for Japanese, any flag otherwise.
    static int FlagForLanguage(Engine::SystemLanguage language, Engine::Random& random);

private:
    static int RandomElement(std::span<const int> flags, Engine::Random& random);

    static inline std::vector<std::string> _names;
    static inline std::vector<int> _ids;
    static inline int _currentNameId = -1;
    static inline int _namesCount = 0;
};

} // namespace CodeBase::Data
