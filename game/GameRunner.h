#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Infrastructure {

// Placed in a scene other than "Initial" (a scene being worked on): when
// the scene is opened on its own, with no start-up object, it loads
// "Initial" at once so the game starts properly.
class GameRunner : public Engine::Component {
public:
    void Awake() override;
};

} // namespace CodeBase::Infrastructure
