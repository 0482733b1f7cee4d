/*
 * Turns a state's name into one info line under the scene loader's trace tag.
 */
#include "game/FlowTrace.h"

#include <string>

#include "core/SceneLoader.h"
#include "engine/base/Log.h"

namespace CodeBase::Infrastructure {

void FlowTrace::Entered(std::string_view stateName)
{
    Engine::Log::Info(SceneLoader::TraceTag, "state: " + std::string(stateName));
}

} // namespace CodeBase::Infrastructure
