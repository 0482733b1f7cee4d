#pragma once

#include "game/AdTrackingConsentState.h"

namespace CodeBase::Infrastructure::States {

// This platform asks no tracking authorisation: straight on to the privacy
// consent, which applies.
class DirectAdTrackingConsentState final : public AdTrackingConsentState {
public:
    explicit DirectAdTrackingConsentState(IGameStateMachine& stateMachine);

protected:
    void OnEnter() override;

private:
    IGameStateMachine& _stateMachine;
};

} // namespace CodeBase::Infrastructure::States
