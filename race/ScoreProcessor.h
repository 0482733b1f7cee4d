#pragma once

#include "cars/IScoreProcessor.h"
#include "engine/scene/Handle.h"
#include "race/ScoreManager.h"

namespace CodeBase::Race {

// Bonus points for eliminations and tricks, paid through the race's score
// keeper and announced by Added.
//
//   elimination      1000 x the combo multiplier; the multiplier rises by
//                    one for each elimination less than 4 s of game time
//                    after the previous one, and starts again at 1 otherwise
//   fourth in combo  5000 more (QuadElimination)
//   all opponents    opponents x 1000 once the last one is out (never in a
//                    race against a single opponent)
//   reverse drift    100;  360 spin  250
//
// The keeper is a component of the gameplay scene while the processor lives
// for the whole run, so the scene root binds its keeper when it is wired;
// until then (and after the scene is gone) bonuses are announced but not
// paid. Combo times are the keeper's game time. SetOpponents, called for
// every race built, also ends a running combo: a combo never carries from
// one race into the next, whatever the clock did in between.
class ScoreProcessor final : public IScoreProcessor {
public:
    static constexpr int ReverseDriftScores = 100;
    static constexpr int Spin360Scores = 250;
    static constexpr int EliminationScores = 1000;
    static constexpr int QuadEliminationScores = 5000;
    static constexpr int QuadEliminationMultiplier = 4;
    static constexpr double ComboSeconds = 4.0;

    ScoreProcessor() = default;

    void BindScoreKeeper(ScoreManager& keeper);

    void ForElimination() override;
    void ForReverseDrift() override;
    void ForSpin360() override;
    // Opponents of the race just built; clears the eliminated count and the
    // combo.
    void SetOpponents(int amount) override;
    void ResetEliminatedOpponents() override { _eliminatedOpponents = 0; }

    int EliminationMultiplier() const { return _eliminationMultiplier; }

private:
    void Pay(ScoresType type, int scores);
    double Now() const;

    Engine::Handle<ScoreManager> _keeper;
    bool _hasElimination = false;
    double _eliminationTime = 0.0;
    int _eliminationMultiplier = 0;
    int _opponentsAmount = 0;
    int _eliminatedOpponents = 0;
};

} // namespace CodeBase::Race
