#pragma once

#include "core/ILogService.h"

namespace CodeBase::Services::Logging {

// The log service the game registers: every tagged line goes to the engine
// log (Engine::Log) with its tag as the channel, so what the subsystems log
// ("Ads", "Save Load", ...) reaches stderr and skyport.log beside the
// engine's own lines. Lines are written at the info level.
class EngineLogService final : public ILogService {
public:
    void Write(std::string_view tag, std::string_view message) override;
};

} // namespace CodeBase::Services::Logging
