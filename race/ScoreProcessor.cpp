/*
 * Prices eliminations and tricks and hands each amount to Pay, which credits the keeper if there
 * is one and raises Added either way. Eliminations also depend on earlier ones: on the time and
 * multiplier of the last and on the number of opponents already out.
 */
#include "race/ScoreProcessor.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace CodeBase::Race {

void ScoreProcessor::BindScoreKeeper(ScoreManager& keeper)
{
    _keeper = Engine::MakeHandle(&keeper);
}

double ScoreProcessor::Now() const
{
    const ScoreManager* keeper = _keeper.Get();
    return keeper ? keeper->GetTime().time : 0.0;
}

void ScoreProcessor::Pay(ScoresType type, int scores)
{
    if (ScoreManager* keeper = _keeper.Get())
        keeper->AddExtraScores(scores);
    Added.Invoke(type, scores);
}

void ScoreProcessor::ForElimination()
{
    OpponentEliminated.Invoke();
    const double now = Now();
    // A clock that went back (a new world) is no combo either.
    const bool combo = _hasElimination && now >= _eliminationTime && now - _eliminationTime < ComboSeconds;
    // Eliminations at 10, 13 and 16 s pay 1000, 2000 and 3000; one at 20 s comes exactly 4 s after
    // the last and pays 1000 again.
    _eliminationMultiplier = combo ? Engine::Mathf::SaturatingAdd(_eliminationMultiplier, 1) : 1;
    _eliminationTime = now;
    _hasElimination = true;
    // Multiplied as a double, since a large multiplier would overflow an int before it could be
    // saturated.
    const double paid = static_cast<double>(_eliminationMultiplier) * EliminationScores;
    Pay(ScoresType::Elimination, Engine::Mathf::SaturateToInt(paid));
    // Tested for equality, so a fifth elimination in the combo does not pay this again.
    if (_eliminationMultiplier == QuadEliminationMultiplier)
        Pay(ScoresType::QuadElimination, QuadEliminationScores);
    if (_opponentsAmount != 1) {
        ++_eliminatedOpponents;
        if (_eliminatedOpponents == _opponentsAmount) {
            const double all = static_cast<double>(_opponentsAmount) * EliminationScores;
            Pay(ScoresType::EliminateAllOpponents, Engine::Mathf::SaturateToInt(all));
        }
    }
}

void ScoreProcessor::ForReverseDrift()
{
    Pay(ScoresType::ReverseDrift, ReverseDriftScores);
}

void ScoreProcessor::ForSpin360()
{
    Pay(ScoresType::Spin360, Spin360Scores);
}

void ScoreProcessor::SetOpponents(int amount)
{
    _opponentsAmount = amount;
    _eliminatedOpponents = 0;
    _hasElimination = false;
    _eliminationMultiplier = 0;
}

} // namespace CodeBase::Race
