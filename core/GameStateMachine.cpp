/*
 * Moves the machine between states kept by type key: the old state exits first, then the new one
 * is looked up, made active and handed back for the caller to enter.
 */
#include "core/GameStateMachine.h"

#include <stdexcept>

#include "core/AllServices.h"
#include "engine/base/Format.h"

namespace CodeBase::Infrastructure::States {

void* GameStateMachine::ChangeState(std::type_index key)
{
    if (_activeState)
        _activeState->Exit();

    const auto found = _states.find(key);
    if (found == _states.end()) {
        throw std::out_of_range(
            Engine::Format("No game state registered as {0}.", Services::AllServices::TypeName(key)));
    }

    // Set before the caller runs Enter, so an entry nested in that Enter exits this state.
    _activeState = found->second.state.get();
    return found->second.typed;
}

void GameStateMachine::Put(std::type_index key, Slot slot)
{
    const auto found = _states.find(key);
    if (found != _states.end()) {
        // Replacing a slot destroys its state, which would leave _activeState dangling.
        if (found->second.state.get() == _activeState && _activeState)
            throw std::logic_error("The active game state cannot be replaced.");
        found->second = std::move(slot);
        return;
    }
    _states.emplace(key, std::move(slot));
}

} // namespace CodeBase::Infrastructure::States
