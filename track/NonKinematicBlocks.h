#pragma once

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Logic::Track {

// Obstacle blocks held still by their kinematic bodies until 0.5 s of game
// time after they start (the track has settled), then left to physics.
class NonKinematicBlocks : public Engine::Component {
public:
    static constexpr float WakeDelay = 0.5f; // seconds of game time

    void SetBlocks(const std::vector<Engine::Rigidbody*>& blocks);
    void Start() override;

private:
    std::vector<Engine::Handle<Engine::Rigidbody>> _blocks;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Logic::Track
