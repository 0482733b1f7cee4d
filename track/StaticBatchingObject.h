#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// Batches its object and everything below it when it starts (scenery that
// never moves: a city block, an island).
class StaticBatchingObject : public Engine::Component {
public:
    void Start() override;
};

} // namespace CodeBase::Logic::Track
