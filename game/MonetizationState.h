/*
 * Declares the start-up step that waits for the ad service and tells, through IStartupWait, which
 * callback it is waiting for.
 */
#pragma once

#include <string_view>

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "game/IStartupWait.h"
#include "platform/AdConfiguration.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Infrastructure::States {

// Initialises the ad service; start-up goes on from its callback.
class MonetizationState final : public IStatePayloaded<Platform::AdConfiguration>, public IStartupWait {
public:
    MonetizationState(IGameStateMachine& stateMachine, Platform::IAdService& adService);

    void Enter(Platform::AdConfiguration adConfig) override;
    void Exit() override { }

    std::string_view AwaitedCallback() const override { return _awaited; }

private:
    IGameStateMachine& _stateMachine;
    Platform::IAdService& _adService;
    // Empty while nothing is awaited. The view owns no text, so point it only at storage that
    // outlives it, such as a string literal.
    std::string_view _awaited;
};

} // namespace CodeBase::Infrastructure::States
