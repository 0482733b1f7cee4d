#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Services::Sound {

// The two sound channels the player switches in the settings menu.
enum class GameSoundType : int {
    SoundFx = 0,
    GameMusic = 1,
};

inline constexpr std::array<GameSoundType, 2> AllGameSoundTypes = {GameSoundType::SoundFx, GameSoundType::GameMusic};

constexpr std::string_view ToString(GameSoundType value)
{
    switch (value) {
    case GameSoundType::SoundFx: return "SoundFx";
    case GameSoundType::GameMusic: return "GameMusic";
    }
    return {};
}

} // namespace CodeBase::Services::Sound
