/*
 * Moves the player's name, flag and old-format values between a preference store and static fields
 * shared by the whole program. Names go through SanitizeName on load and on save; a load leaves
 * the store alone, while a save writes the cleaned form.
 */
#include "core/UserGameData.h"

#include <utility>

#include "core/NicknameBase.h"
#include "engine/prefs/IPreferenceStore.h"

namespace CodeBase::Data {

void UserGameData::LoadUserName(const Engine::IPreferenceStore& preferences)
{
    // A stored name is outside input: bounded and cleaned before any label
    // or online message shows it (the stored text itself stays).
    UserName = preferences.HasKey(UserNameKey) ? SanitizeName(preferences.GetString(UserNameKey, DefaultUserName))
                                               : std::string(DefaultUserName);
}

void UserGameData::SaveUserName(Engine::IPreferenceStore& preferences, std::string name)
{
    UserName = SanitizeName(name);
    preferences.SetString(UserNameKey, UserName);
}

void UserGameData::LoadUserFlag(
    Engine::IPreferenceStore& preferences, Engine::SystemLanguage language, Engine::Random& random)
{
    // Stored first and then read back below, so a first run and later runs take the flag from the
    // same place and it is chosen once.
    if (!preferences.HasKey(UserFlagKey))
        SaveUserFlag(preferences, NicknameBase::FlagForLanguage(language, random));
    UserFlag = preferences.GetInt(UserFlagKey);
}

void UserGameData::SaveUserFlag(Engine::IPreferenceStore& preferences, int flag)
{
    UserFlag = flag;
    preferences.SetInt(UserFlagKey, flag);
}

void UserGameData::LoadData(const Engine::IPreferenceStore& preferences)
{
    CurrentRace = preferences.GetInt(CurrentRaceKey, 1);
    BestScores = preferences.GetInt(BestScoresKey, 0);
    CurrentScores = preferences.GetInt(CurrentScoresKey, 0);
}

std::string UserGameData::SanitizeName(std::string_view name)
{
    std::string kept;
    std::size_t characters = 0;
    // Each pass handles one UTF-8 sequence. The limit counts characters, so 16 kept ones can take
    // up to 64 bytes.
    for (std::size_t i = 0; i < name.size() && characters < MaxNameLength;) {
        const auto lead = static_cast<unsigned char>(name[i]);
        std::size_t length = 1;
        // The lead byte gives the length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3, 0xF0 is 4; 0xC0 and
        // 0xF8 give 0, meaning invalid.
        if (lead >= 0xF0 && lead < 0xF8)
            length = 4;
        else if (lead >= 0xE0)
            length = lead < 0xF0 ? 3 : 0;
        else if (lead >= 0xC2)
            length = 2;
        else if (lead >= 0x80)
            length = 0; // a stray continuation or an overlong lead
        // The bounds test comes before the continuation bytes are read, so a sequence cut off at
        // the end is not read past name.
        bool valid = length > 0 && i + length <= name.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            // Skips one byte, not the claimed length, so a good character right after a broken
            // lead is kept.
            ++i;
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        const bool markup = length == 1 && (lead == '<' || lead == '>' || lead == '|');
        // Dropped characters and leading spaces do not count towards the limit; inner spaces do.
        if (!control && !markup && !(kept.empty() && lead == ' ')) {
            kept.append(name.substr(i, length));
            ++characters;
        }
        i += length;
    }
    // These spaces were counted above, so a name cut at the limit may end up shorter than 16.
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    return kept.empty() ? std::string(DefaultUserName) : kept;
}

} // namespace CodeBase::Data
