#pragma once

#include "engine/scene/Component.h"
#include "trials/ITrialStageFeature.h"
#include "trials/RendezvousRules.h"

namespace CodeBase::Trials {

// Paces the leading rival (the highest id) so that it is `_rivalMark` metres
// along this part's road when the player reaches `_playerMark`: the rival's
// pace becomes a RendezvousPace for the rest of the race. Without the
// part's road spline or without rivals it does nothing.
class RivalRendezvous : public Engine::Component, public ITrialStageFeature {
public:
    static constexpr float MaxCorrectionLimit = 0.5f;
    static constexpr float MinResponse = 1.0f;

    float _playerMark = 250.0f; // metres from the part's start
    float _rivalMark = 270.0f;
    float _window = 150.0f; // metres before the player mark in which the rival is paced
    float _maxCorrection = 0.25f; // 0 .. 0.5
    float _response = 20.0f; // at least 1

    RendezvousRules Rules() const
    {
        return {_playerMark, _rivalMark, _window, _maxCorrection, _response};
    }

    void Begin(const TrialContext& context) override;
    void End() override { }
};

} // namespace CodeBase::Trials
