#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/device/SystemLanguage.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/random/RandomFwd.h"

namespace CodeBase::Data {

// The player's name and flag, and the values of the old save format from
// which older progress is taken over at start-up. Held for the whole run.
// Name and flag are stored without a flush: the next record save (or the app
// pausing) writes them out. The old-format keys are only ever read.
class UserGameData {
public:
    static constexpr std::string_view UserNameKey = "un";
    static constexpr std::string_view UserFlagKey = "uf";
    static constexpr std::string_view CurrentRaceKey = "cl";
    static constexpr std::string_view BestScoresKey = "bs";
    static constexpr std::string_view CurrentScoresKey = "cs";
    static constexpr std::string_view DefaultUserName = "Player 1";
    // The longest name shown, in characters.
    static constexpr std::size_t MaxNameLength = 16;

    static inline std::string UserName;
    static inline int UserFlag = 0;
    static inline int CurrentRace = 1; // old format: the campaign race reached
    static inline int BestScores = 0;
    static inline int CurrentScores = 0;

    // A name fit for labels and the online driver string: control
    // characters, markup brackets and the "|" separator dropped, spaces
    // trimmed, at most MaxNameLength characters (whole UTF-8 sequences); an
    // empty result is the default name.
    static std::string SanitizeName(std::string_view name);

    // UserName from "un" (sanitised); "Player 1" when absent.
    static void LoadUserName(const Engine::IPreferenceStore& preferences);
    static void SaveUserName(Engine::IPreferenceStore& preferences, std::string name);
    // UserFlag from "uf". On the first run there is none: a flag is chosen
    // for the device language and stored first.
    static void LoadUserFlag(
        Engine::IPreferenceStore& preferences, Engine::SystemLanguage language, Engine::Random& random);
    static void SaveUserFlag(Engine::IPreferenceStore& preferences, int flag);
    // The old-format values: "cl" (1 when absent), "bs" and "cs" (0).
    static void LoadData(const Engine::IPreferenceStore& preferences);
};

} // namespace CodeBase::Data
