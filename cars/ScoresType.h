/*
 * Gives each bonus a fixed number, a place in a list to loop over and a text name.
 */
#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Race {

// The bonuses IScoreProcessor::Added announces.
enum class ScoresType : int {
    Elimination = 0,
    QuadElimination = 1,
    EliminateAllOpponents = 2,
    ReverseDrift = 3,
    Spin360 = 4,
};

// A new bonus must be added here and in ToString by hand, and the 5 raised with it.
inline constexpr std::array<ScoresType, 5> AllScoresTypes = {ScoresType::Elimination, ScoresType::QuadElimination,
    ScoresType::EliminateAllOpponents, ScoresType::ReverseDrift, ScoresType::Spin360};

constexpr std::string_view ToString(ScoresType value)
{
    switch (value) {
    case ScoresType::Elimination: return "Elimination";
    case ScoresType::QuadElimination: return "QuadElimination";
    case ScoresType::EliminateAllOpponents: return "EliminateAllOpponents";
    case ScoresType::ReverseDrift: return "ReverseDrift";
    case ScoresType::Spin360: return "Spin360";
    }
    // Reached only by a number cast from outside 0 to 4.
    return {};
}

} // namespace CodeBase::Race
