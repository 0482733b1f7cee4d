#pragma once

#include <concepts>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "core/IService.h"
#include "core/IState.h"

namespace CodeBase::Infrastructure::States {

// The game flow: states are kept by type, and entering one first exits the
// active state (even when it is the same state), then makes the new one active
// and enters it.
//
//     machine.Enter<LoadProgressState>();
//     machine.Enter<GameOverState>(true);   // payload type taken from the state
//
// A state may enter the next state from inside its own Enter; that nested
// entry runs to completion (including the next state's Enter) before the outer
// call returns, so the active state afterwards is the one entered last.
// Entering a state type that was never added throws std::out_of_range; the
// previous state has then already been exited and stays the active one.
class IGameStateMachine : public Services::IService {
public:
    template <typename TState>
    requires std::derived_from<TState, IStateSimple>
    void Enter() { static_cast<TState*>(ChangeState(typeid(TState)))->Enter(); }

    template <typename TState, typename TPayload = typename TState::PayloadType>
    requires std::derived_from<TState, IStatePayloaded<TPayload>>
    void Enter(std::type_identity_t<TPayload> payload)
    {
        static_cast<TState*>(ChangeState(typeid(TState)))->Enter(std::move(payload));
    }

protected:
    // Exits the active state, makes the state stored under `key` active and
    // returns it as the pointer it was stored with (a TState* for the key
    // typeid(TState)).
    virtual void* ChangeState(std::type_index key) = 0;
};

} // namespace CodeBase::Infrastructure::States
