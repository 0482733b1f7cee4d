/*
 * Hands the ad configuration to the ad service and moves start-up on to ChallengesInitState when
 * the service calls back.
 */
#include "game/MonetizationState.h"

#include "core/IGameStateMachine.h"
#include "game/ChallengesInitState.h"
#include "game/FlowTrace.h"
#include "platform/IAdService.h"

namespace CodeBase::Infrastructure::States {

MonetizationState::MonetizationState(IGameStateMachine& stateMachine, Platform::IAdService& adService)
    : _stateMachine(stateMachine)
    , _adService(adService)
{
}

void MonetizationState::Enter(Platform::AdConfiguration adConfig)
{
    FlowTrace::Entered("MonetizationState");
    // Set before Initialize, so a callback made from inside that call clears it last.
    _awaited = "the ad service's initialised callback";
    _adService.Initialize(std::move(adConfig), [this] {
        _awaited = {};
        _stateMachine.Enter<ChallengesInitState>();
    });
}

} // namespace CodeBase::Infrastructure::States
