#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// How a part is obtained. Non: free; Scores: a body kit unlocked by the car's scores; Coins: sold in the garage
// for UnlockValue coins; PassLevel and Disabled carry no rule.
enum class UnlockMethod : int {
    Non = 0,
    Scores = 1,
    Coins = 2,
    PassLevel = 3,
    Disabled = 4,
};

// Every named value, in declaration order.
inline constexpr std::array<UnlockMethod, 5> AllUnlockMethods = {
    UnlockMethod::Non,
    UnlockMethod::Scores,
    UnlockMethod::Coins,
    UnlockMethod::PassLevel,
    UnlockMethod::Disabled,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(UnlockMethod value)
{
    switch (value) {
    case UnlockMethod::Non: return "Non";
    case UnlockMethod::Scores: return "Scores";
    case UnlockMethod::Coins: return "Coins";
    case UnlockMethod::PassLevel: return "PassLevel";
    case UnlockMethod::Disabled: return "Disabled";
    }
    return {};
}

} // namespace CodeBase::Data
