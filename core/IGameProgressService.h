#pragma once

#include "core/IService.h"
#include "core/RaceProgress.h"

namespace CodeBase::Race {

// The progress of the race being run: whether the player finished, the level
// it is raced at, the highest checkpoint passed and the coin reward with its
// claims. The race implements it (GameProgressService); the ads, the track
// and the race all read it, so it lives in core.
//
// Per race: Reset -> PickupCoin per coin -> SetFinished by the race world ->
// after a win AddRaceCompleteBonus (paid once) -> ClaimReward or
// ClaimRewardMultiply. A reward not claimed is dropped by the next Reset.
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
    // The won race's bonus: 75 plus 5 for every five levels of the player
    // (at most 80 more). Paid at most once per race, and never once the
    // race's replay was watched.
    virtual void AddRaceCompleteBonus() = 0;
    // One coin more in the race's reward.
    virtual void PickupCoin() = 0;
    // Pays the reward into the player's coins; the reward is then 0.
    virtual void ClaimReward() = 0;
    // No race offers a revive.
    virtual bool CanRevive() const = 0;
    virtual void Revive() = 0;
    // The player skips this race: one level on, then the game loop builds the
    // next race.
    virtual void SkipRace() = 0;
    // Pays `multiplier` times the reward (the doubling video); the reward is
    // then 0. Throws std::invalid_argument for a negative multiplier.
    virtual void ClaimRewardMultiply(int multiplier) = 0;
    // The race's replay was played.
    virtual void OnReplayWatched() = 0;
};

} // namespace CodeBase::Race
