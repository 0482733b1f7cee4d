#pragma once

#include "engine/scene/Component.h"
#include "track/IDriftZoneTransmitter.h"

namespace CodeBase::Race {

// Marks the player's car for the track's one-shot triggers and drift zones
// (a component on the player's car object beside its CarController): only
// the player's car carries one, so only the player scores drift zones and
// fires checkpoints. Reads answer a resting car when the car is gone.
class PlayerCarTransmitter final : public Engine::Component, public Logic::Track::IDriftZoneTransmitter {
public:
    bool NotGrounded() const override;
    float DriftValue() const override;
    Engine::Vector3 Position() const override;
    void OnDriftZoneComplete() override;
};

} // namespace CodeBase::Race
