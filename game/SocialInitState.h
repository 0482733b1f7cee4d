#pragma once

#include "core/IState.h"

namespace CodeBase::Platform {
class ISocialPlatformService;
}

namespace CodeBase::Infrastructure::States {

class IGameStateMachine;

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
