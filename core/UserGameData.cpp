#include "core/UserGameData.h"

#include <utility>

#include "core/NicknameBase.h"
#include "engine/prefs/IPreferenceStore.h"

namespace CodeBase::Data {

void UserGameData::LoadUserName(const Engine::IPreferenceStore& preferences)
{
    UserName = preferences.HasKey(UserNameKey) ? preferences.GetString(UserNameKey, DefaultUserName)
                                               : std::string(DefaultUserName);
}

void UserGameData::SaveUserName(Engine::IPreferenceStore& preferences, std::string name)
{
    UserName = std::move(name);
    preferences.SetString(UserNameKey, UserName);
}

void UserGameData::LoadUserFlag(
    Engine::IPreferenceStore& preferences, Engine::SystemLanguage language, Engine::Random& random)
{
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

} // namespace CodeBase::Data
