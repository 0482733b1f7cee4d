#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// The two kinds of background music.
enum class GameMusicType : int {
    Menu = 0,
    Race = 1,
};

// Every named value, in declaration order.
inline constexpr std::array<GameMusicType, 2> AllGameMusicTypes = {
    GameMusicType::Menu,
    GameMusicType::Race,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(GameMusicType value)
{
    switch (value) {
    case GameMusicType::Menu: return "Menu";
    case GameMusicType::Race: return "Race";
    }
    return {};
}

} // namespace CodeBase::Data
