#pragma once

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "engine/base/Event.h"

namespace CodeBase::Infrastructure::States {

// Creates the body-kit challenges of every owned car, hands them to the
// challenge processor in one go (also when there are none) and lets cars
// added later get theirs.
class ChallengesInitState final : public IStateSimple {
public:
    ChallengesInitState(IGameStateMachine& stateMachine, Services::AllServices& services);

    void Enter() override;
    void Exit() override { }

private:
    IGameStateMachine& _stateMachine;
    Services::AllServices& _services;
    Engine::Subscription _carAdded;
};

} // namespace CodeBase::Infrastructure::States
