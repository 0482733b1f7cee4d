/*
 * Enter starts the social service, asks it to sign in and enters LoadGameplayState, all within the
 * same call.
 */
#include "game/SocialInitState.h"

#include "core/IGameStateMachine.h"
#include "game/FlowTrace.h"
#include "game/LoadGameplayState.h"
#include "platform/ISocialPlatformService.h"

namespace CodeBase::Infrastructure::States {

SocialInitState::SocialInitState(IGameStateMachine& stateMachine, Platform::ISocialPlatformService& social)
    : _stateMachine(stateMachine)
    , _social(social)
{
}

void SocialInitState::Enter()
{
    FlowTrace::Entered("SocialInitState");
    _social.Initialize();
    _social.Authenticate();
    // No result is read from the calls above, so a refused sign-in leaves this step unchanged.
    _stateMachine.Enter<LoadGameplayState>();
}

} // namespace CodeBase::Infrastructure::States
