#include "trials/TrialStageState.h"

#include "core/SceneLoader.h"
#include "engine/base/Log.h"

namespace CodeBase::Trials {

TrialStageState::TrialStageState(Infrastructure::ICoroutineRunner&, Infrastructure::Factory::IGameFactory&,
    Race::IGameProgressService&, Race::IRaceReplay&, Race::IRaceModeService&, ITrialsService& trials,
    Race::IScoreProcessor&, Race::IRaceCarService&)
    : _trials(trials)
{
}

void TrialStageState::Enter(TrialStageTicket ticket)
{
    Engine::Log::Info(Infrastructure::SceneLoader::TraceTag, "state: TrialStageState");
    Engine::Log::Warning("Trials",
        "Trial stage " + std::to_string(ticket.StageIndex + 1)
            + (ticket.Trial ? " of " + ticket.Trial->Id() : std::string()) + " cannot be raced yet");
}

} // namespace CodeBase::Trials
