#pragma once

#include <string>

namespace CodeBase::StaticData {

// Leaderboard ids of one game-services platform.
struct LeaderboardKeys {
    std::string Scores;
    std::string Victories;
    std::string Tricks;
    std::string Eliminations;
    std::string Waterfalls;
    std::string RichList;
};

} // namespace CodeBase::StaticData
