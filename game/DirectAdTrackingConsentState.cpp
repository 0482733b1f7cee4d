/*
 * Supplies the ad-tracking step for a platform with nothing to ask: the base class's factory
 * returns this variant.
 */
#include "game/DirectAdTrackingConsentState.h"

#include "core/IGameStateMachine.h"
#include "game/FlowTrace.h"
#include "game/PrivacyConsentState.h"

namespace CodeBase::Infrastructure::States {

std::unique_ptr<AdTrackingConsentState> AdTrackingConsentState::Create(IGameStateMachine& stateMachine)
{
    return std::make_unique<DirectAdTrackingConsentState>(stateMachine);
}

DirectAdTrackingConsentState::DirectAdTrackingConsentState(IGameStateMachine& stateMachine)
    : _stateMachine(stateMachine)
{
}

void DirectAdTrackingConsentState::OnEnter()
{
    // Traced under the base state's name, so the flow log does not show which variant ran.
    FlowTrace::Entered("AdTrackingConsentState");
    _stateMachine.Enter<PrivacyConsentState>(true);
}

} // namespace CodeBase::Infrastructure::States
