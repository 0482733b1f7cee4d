#pragma once

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Infrastructure::States {

// Begins the leaderboard sign-in (not awaited) and moves on.
class SocialInitState final : public IStateSimple {
public:
    SocialInitState(IGameStateMachine& stateMachine, Platform::ISocialPlatformService& social);

    void Enter() override;
    void Exit() override { }

private:
    IGameStateMachine& _stateMachine;
    Platform::ISocialPlatformService& _social;
};

} // namespace CodeBase::Infrastructure::States
