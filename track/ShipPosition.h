#pragma once

#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

// A ship that lies at one of several berths: when created it picks one of
// its points uniformly from the game's generator, takes that point's local
// position and its world rotation. Without points it stays where it is.
class ShipPosition : public Engine::Component {
public:
    ShipPosition(Engine::Random& random, std::vector<Engine::Object*> points);

    void Awake() override;

private:
    Engine::Random& _random;
    std::vector<Engine::Handle<Engine::Object>> _points;
};

} // namespace CodeBase::Logic::Track
