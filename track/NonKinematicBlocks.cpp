/*
 * Copies the block handles into a routine that waits out the delay and then wakes the blocks that
 * still exist.
 */
#include "track/NonKinematicBlocks.h"

#include "engine/routine/Routine.h"

namespace CodeBase::Logic::Track {

namespace {

// Taken by value: the waiting routine keeps its own list, so a later SetBlocks does not change
// which blocks it wakes.
Engine::Routine WakeLater(std::vector<Engine::Handle<Engine::Rigidbody>> blocks)
{
    co_await Engine::WaitForSeconds(NonKinematicBlocks::WakeDelay);
    for (const Engine::Handle<Engine::Rigidbody>& block : blocks) {
        if (Engine::Rigidbody* body = block.Get())
            body->SetIsKinematic(false);
    }
}

} // namespace

void NonKinematicBlocks::SetBlocks(const std::vector<Engine::Rigidbody*>& blocks)
{
    _blocks.clear();
    for (Engine::Rigidbody* block : blocks)
        _blocks.push_back(Engine::MakeHandle(block));
}

void NonKinematicBlocks::Start()
{
    _routines.Start(WakeLater(_blocks));
}

} // namespace CodeBase::Logic::Track
