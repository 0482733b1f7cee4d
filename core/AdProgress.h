#pragma once

#include <string>
#include <utility>

namespace CodeBase::Data {

// Advert bookkeeping, saved under "ads".
class AdProgress {
public:
    static constexpr int NoRaces = 0;

    int RacesSinceAd = NoRaces; // races since an advert was last watched
    bool ScheduleStarted = false; // kept as stored; nothing in the game sets it
    std::string StrategyId; // the advert strategy chosen for this player

    void CountRace() { RacesSinceAd += 1; }
    void RegisterAd() { RacesSinceAd = NoRaces; }
    void RememberStrategy(std::string id) { StrategyId = std::move(id); }
};

} // namespace CodeBase::Data
