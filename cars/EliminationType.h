#pragma once

#include <string_view>

namespace CodeBase::Cars::Core {

// How a car was knocked out; stored and sent as a 32-bit integer. Attacks
// give Exploded, falls give Fallen; nothing in the game makes Damaged.
enum class EliminationType : int {
    Damaged = 0,
    Exploded = 1,
    Fallen = 2,
};

constexpr std::string_view ToString(EliminationType type)
{
    switch (type) {
    case EliminationType::Damaged: return "Damaged";
    case EliminationType::Exploded: return "Exploded";
    case EliminationType::Fallen: return "Fallen";
    }
    return {};
}

} // namespace CodeBase::Cars::Core
