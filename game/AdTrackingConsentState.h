#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/IState.h"

namespace CodeBase::Infrastructure::States {

// The advertising-tracking consent step. Which variant runs depends on the
// platform; Create gives the one of this platform.
class AdTrackingConsentState : public IStateSimple {
public:
    static std::unique_ptr<AdTrackingConsentState> Create(IGameStateMachine& stateMachine);

    void Enter() override { OnEnter(); }
    void Exit() override { }

protected:
    virtual void OnEnter() = 0;
};

} // namespace CodeBase::Infrastructure::States
