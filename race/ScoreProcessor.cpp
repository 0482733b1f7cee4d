#include "race/ScoreProcessor.h"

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
        keeper->AddExtraScores(static_cast<float>(scores));
    Added.Invoke(type, scores);
}

void ScoreProcessor::ForElimination()
{
    OpponentEliminated.Invoke();
    const double now = Now();
    _eliminationMultiplier = now - _eliminationTime < ComboSeconds ? _eliminationMultiplier + 1 : 1;
    _eliminationTime = now;
    Pay(ScoresType::Elimination, _eliminationMultiplier * EliminationScores);
    if (_eliminationMultiplier == 4)
        Pay(ScoresType::QuadElimination, QuadEliminationScores);
    if (_opponentsAmount != 1) {
        ++_eliminatedOpponents;
        if (_eliminatedOpponents == _opponentsAmount)
            Pay(ScoresType::EliminateAllOpponents, _opponentsAmount * EliminationScores);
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
}

} // namespace CodeBase::Race
