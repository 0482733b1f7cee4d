#pragma once

#include "engine/scene/Handle.h"
#include "cars/IScoreProcessor.h"
#include "race/ScoreManager.h"

namespace CodeBase::Race {

// Bonus points for eliminations and tricks, paid through the race's score
// keeper and announced by Added.
//
// The keeper is a component of the gameplay scene while the processor lives
// for the whole run, so the scene root binds its keeper when it is wired;
// until then (and after the scene is gone) bonuses are announced but not
// paid. Combo times are the keeper's game time.
class ScoreProcessor final : public IScoreProcessor {
public:
    static constexpr int ReverseDriftScores = 100;
    static constexpr int Spin360Scores = 250;
    static constexpr int EliminationScores = 1000;
    static constexpr int QuadEliminationScores = 5000;
    static constexpr float ComboSeconds = 4.0f;

    ScoreProcessor() = default;

    void BindScoreKeeper(ScoreManager& keeper);

    void ForElimination() override;
    void ForReverseDrift() override;
    void ForSpin360() override;
    void SetOpponents(int amount) override;
    void ResetEliminatedOpponents() override { _eliminatedOpponents = 0; }

private:
    void Pay(ScoresType type, int scores);
    double Now() const;

    Engine::Handle<ScoreManager> _keeper;
    double _eliminationTime = -1.0e9;
    int _eliminationMultiplier = 0;
    int _opponentsAmount = 0;
    int _eliminatedOpponents = 0;
};

} // namespace CodeBase::Race
