/*
 * Hands its own object to the engine's static batching as the root to combine.
 */
#include "track/StaticBatchingObject.h"

#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

void StaticBatchingObject::Start()
{
    Engine::StaticBatching::Combine(*GetObject());
}

} // namespace CodeBase::Logic::Track
