/*
 * Builds the ad strategy choice from the strategy list, the player's progress and analytics,
 * refreshes it once, and passes it to MonetizationState inside an AdConfiguration.
 */
#include "game/ABTestingState.h"

#include "core/IGameStateMachine.h"
#include "core/IStaticDataService.h"
#include "game/FlowTrace.h"
#include "game/MonetizationState.h"
#include "platform/AdConfiguration.h"
#include "platform/AdStrategyChoice.h"

namespace CodeBase::Infrastructure::States {

ABTestingState::ABTestingState(IGameStateMachine& stateMachine,
    const CodeBase::Services::StaticData::IStaticDataService& staticData,
    CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
    Sdk::Analytics::AnalyticsPlatform& analytics, ICoroutineRunner& runner)
    : _stateMachine(stateMachine)
    , _staticData(staticData)
    , _progressService(progressService)
    , _analytics(analytics)
    , _runner(runner)
{
}

void ABTestingState::Enter()
{
    FlowTrace::Entered("ABTestingState");
    // Shared ownership lets the choice outlive this call, since the configuration carries it into
    // the next state.
    auto choice
        = std::make_shared<Platform::AdStrategyChoice>(_staticData.AdStrategies(), _progressService, _analytics, _runner);
    // Refresh has to come before the move below, which leaves `choice` null.
    choice->Refresh();
    Platform::AdConfiguration configuration;
    configuration.StrategyChoice = std::move(choice);
    _stateMachine.Enter<MonetizationState>(std::move(configuration));
}

} // namespace CodeBase::Infrastructure::States
