#pragma once

#include "core/IService.h"
#include "core/RaceProgress.h"

namespace CodeBase::Race {

// The progress of the race being run: whether the player finished, the level
// it is raced at, the highest checkpoint passed and the coin reward. The
// race implements it (GameProgressService); the ads, the track and the race
// all read it, so it lives in core.
class IGameProgressService : public Infrastructure::Services::IService {
public:
    // Coins to be paid for this race.
    virtual int CoinsReward() const = 0;
    // The player's car crossed the finish line in this race.
    virtual bool IsFinished() const = 0;
    virtual void SetFinished(bool finished) = 0;
    // The player's LevelId when the race was reset.
    virtual int RaceLevel() const = 0;
    // One record for the whole run, reset per race.
    virtual Data::RaceProgress& RaceProgress() = 0;
    // Before each race is built: progress cleared, not finished, the level
    // taken from the player record, the reward back to its default.
    virtual void Reset() = 0;
    // One coin more in the race's reward.
    virtual void PickupCoin() = 0;
    // After a won race: the race-complete bonus joins the reward, once per
    // race however often it is asked for.
    virtual void AddRaceCompleteBonus() = 0;
    // Pays the reward into the player's coins and empties it.
    virtual void ClaimReward() = 0;
};

} // namespace CodeBase::Race
