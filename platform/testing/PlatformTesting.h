#pragma once

// Helpers of the platform services' tests: a world whose routines run the
// services' waits in virtual (game) time, and a log that keeps its lines.

#include <string>
#include <vector>

#include "core/ICoroutineRunner.h"
#include "core/ILogService.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/World.h"

namespace CodeBase::Platform::Testing {

class WorldRoutines final : public Infrastructure::ICoroutineRunner {
public:
    explicit WorldRoutines(Engine::World& world)
        : _runner(world)
    {
    }
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override { return _runner.Start(std::move(routine)); }
    void StopCoroutine(const Engine::RoutineHandle& handle) override { _runner.Stop(handle); }

private:
    Engine::RoutineRunner _runner;
};

// "<tag>: <message>" per line, oldest first.
class RecordingLog final : public Services::Logging::ILogService {
public:
    void Write(std::string_view tag, std::string_view message) override
    {
        lines.push_back(std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

} // namespace CodeBase::Platform::Testing
