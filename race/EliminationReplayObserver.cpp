/*
 * Turns a car's elimination into a replay action. The first event ends the subscription, marks the
 * car as recorded and, when a replay is set, hands it an action that repeats the same elimination
 * type.
 */
#include "race/EliminationReplayObserver.h"

#include "race/IRaceReplay.h"

namespace CodeBase::Race {

void EliminationReplayObserver::Construct(IRaceReplay& raceReplay, Cars::Core::OpponentElimination& elimination)
{
    _raceReplay = &raceReplay;
    _opponentElimination = Engine::MakeHandle(&elimination);
    Listen();
}

void EliminationReplayObserver::Listen()
{
    Cars::Core::OpponentElimination* elimination = _opponentElimination.Get();
    // The recorded flag keeps OnEnable from subscribing again after the elimination.
    if (!elimination || _recorded || _eliminated.Active())
        return;
    _eliminated = elimination->Eliminated.Subscribe([this](Cars::Core::EliminationType type) { OnEliminated(type); });
}

void EliminationReplayObserver::OnEliminated(Cars::Core::EliminationType type)
{
    // One elimination per race; the playback's own elimination must not be
    // recorded again either.
    _eliminated.Reset();
    _recorded = true;
    _eliminationType = type;
    if (!_raceReplay)
        return;
    // Captures a handle by value, so playback does nothing once the target is gone.
    Engine::Handle<Cars::Core::OpponentElimination> target = _opponentElimination;
    _raceReplay->RecordAction([target, type] {
        if (Cars::Core::OpponentElimination* live = target.Get())
            live->Eliminate(type);
    });
}

} // namespace CodeBase::Race
