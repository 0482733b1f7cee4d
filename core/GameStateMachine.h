#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/IGameStateMachine.h"

namespace CodeBase::Infrastructure::States {

// The game's state machine. The composition root fills it with AddState once
// every service exists; tests add hand-made states the same way.
class GameStateMachine final : public IGameStateMachine {
public:
    GameStateMachine() = default;
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    // Stores `state` under TKey, the type that Enter<TKey> names. TKey may be
    // an abstract base of the object (one start-up state has a variant per
    // platform). Adding under a key that is already present replaces that
    // state; replacing the active state is a programming error
    // (std::logic_error).
    template <typename TKey>
    requires std::derived_from<TKey, IState>
    void AddState(std::unique_ptr<TKey> state)
    {
        TKey* typed = state.get();
        Put(std::type_index(typeid(TKey)), Slot{std::unique_ptr<IState>(std::move(state)), typed});
    }

    // The state entered last; null before the first entry.
    IState* ActiveState() const { return _activeState; }

    bool HasState(const std::type_info& key) const { return _states.contains(std::type_index(key)); }

protected:
    void* ChangeState(std::type_index key) override;

private:
    struct Slot {
        std::unique_ptr<IState> state;
        void* typed = nullptr;
    };

    void Put(std::type_index key, Slot slot);

    std::unordered_map<std::type_index, Slot> _states;
    IState* _activeState = nullptr;
};

} // namespace CodeBase::Infrastructure::States
