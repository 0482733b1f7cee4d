#pragma once

namespace CodeBase::Data {

// Lifetime counters, kept by the statistics service.
struct PlayerStats {
    int Wins = 0;
    int Losses = 0;
    int Tricks = 0;
    int WaterFalls = 0;
    int Eliminations = 0;

    bool operator==(const PlayerStats&) const = default;
};

} // namespace CodeBase::Data
