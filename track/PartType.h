#pragma once

#include <string_view>

namespace CodeBase::Logic::Track {

// The kinds of race part a SkyCity track is made of; each selects the plan's
// array of the same name. Stored as int.
enum class PartType {
    SuperEasy = 0,
    Easy = 1,
    Medium = 2,
    Hard = 3,
    BonusPlatform = 4,
    BonusLong = 5,
};

inline constexpr PartType AllPartTypes[] = {PartType::SuperEasy, PartType::Easy, PartType::Medium, PartType::Hard,
    PartType::BonusPlatform, PartType::BonusLong};

// "SuperEasy", "Easy", ...; empty for a value outside the enumeration.
constexpr std::string_view ToString(PartType type)
{
    switch (type) {
    case PartType::SuperEasy: return "SuperEasy";
    case PartType::Easy: return "Easy";
    case PartType::Medium: return "Medium";
    case PartType::Hard: return "Hard";
    case PartType::BonusPlatform: return "BonusPlatform";
    case PartType::BonusLong: return "BonusLong";
    }
    return {};
}

} // namespace CodeBase::Logic::Track
