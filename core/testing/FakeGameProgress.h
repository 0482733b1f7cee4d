#pragma once

// A race's progress that records nothing but its finished flag, for tests of
// what reads the race's progress (modes, the game-over state) without a race.

#include "core/IGameProgressService.h"
#include "core/RaceProgress.h"

namespace CodeBase::Testing {

struct FakeGameProgress final : Race::IGameProgressService {
    explicit FakeGameProgress(int raceLevel = 1)
        : level(raceLevel)
    {
    }

    int CoinsReward() const override { return 10; }
    bool IsFinished() const override { return finished; }
    void SetFinished(bool value) override { finished = value; }
    int RaceLevel() const override { return level; }
    Data::RaceProgress& RaceProgress() override { return race; }
    void Reset() override { }
    void PickupCoin() override { }
    void AddRaceCompleteBonus() override { }
    void ClaimReward() override { }
    bool CanRevive() const override { return false; }
    void Revive() override { }
    void SkipRace() override { }
    void ClaimRewardMultiply(int) override { }
    void OnReplayWatched() override { }

    int level;
    bool finished = false;
    Data::RaceProgress race;
};

} // namespace CodeBase::Testing
