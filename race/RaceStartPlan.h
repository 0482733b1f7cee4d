#pragma once

#include <array>
#include <vector>

namespace CodeBase::Race {

// One countdown, fixed when the race starts: the waits before the five
// ticks (counts 3, 2, 1, 0, -1, in game seconds), the tick at whose count
// the player's car is released and how many seconds each rival starts
// before the player (0: with the player).
class RaceStartPlan {
public:
    static constexpr int FirstCount = 3;
    static constexpr int LastCount = -1;
    static constexpr float NoLead = 0.0f;
    static constexpr std::array<int, 5> Counts = {3, 2, 1, 0, -1};

    // Throws std::invalid_argument for a player start count outside 3..-1.
    RaceStartPlan(std::array<float, 5> countDelays, std::vector<float> rivalLeads, int playerStartCount);

    int PlayerStartCount() const { return _playerStartCount; }
    // Seconds from the start of the countdown to the player's tick.
    float PlayerStart() const { return _playerStart; }
    // The wait before the tick that brings the counter to `count` (3..-1;
    // std::out_of_range otherwise).
    float DelayBefore(int count) const;
    // Seconds from the start of the countdown to rival `rivalIndex`'s
    // release; a rival the plan does not know starts with the player.
    float RivalStart(int rivalIndex) const;
    bool StartsAhead(int rivalIndex) const;
    int RivalsCount() const { return static_cast<int>(_rivalLeads.size()); }

private:
    float LeadOf(int rivalIndex) const;

    std::array<float, 5> _countDelays;
    std::vector<float> _rivalLeads;
    int _playerStartCount;
    float _playerStart = 0.0f;
};

} // namespace CodeBase::Race
