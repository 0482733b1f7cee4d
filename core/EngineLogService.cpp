/*
 * Passes tag and message straight on to the static engine log and keeps no state.
 */
#include "core/EngineLogService.h"

#include "engine/base/Log.h"

namespace CodeBase::Services::Logging {

void EngineLogService::Write(std::string_view tag, std::string_view message)
{
    Engine::Log::Info(tag, message);
}

} // namespace CodeBase::Services::Logging
