#pragma once

#include "cars/EliminationType.h"
#include "cars/OpponentElimination.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/RaceFwd.h"

namespace CodeBase::Race {

// On an opponent's car: its elimination (one per race) is recorded, so that
// every playback eliminates the car again at the same frame, with its
// effects and the score feed's bonus (the score itself stays, the score
// keeper being in replay mode then).
class EliminationReplayObserver final : public Engine::Component {
public:
    void Construct(IRaceReplay& raceReplay, Cars::Core::OpponentElimination& elimination);

    bool HasRecorded() const { return _recorded; }

    void OnEnable() override { Listen(); }
    void OnDisable() override { _eliminated.Reset(); }

private:
    void Listen();
    void OnEliminated(Cars::Core::EliminationType type);

    IRaceReplay* _raceReplay = nullptr;
    Engine::Handle<Cars::Core::OpponentElimination> _opponentElimination;
    Engine::Subscription _eliminated;
    Cars::Core::EliminationType _eliminationType{};
    bool _recorded = false;
};

} // namespace CodeBase::Race
