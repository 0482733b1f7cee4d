#pragma once

#include "engine/base/Event.h"

namespace CodeBase::Cars::Core {

// Whether a car drives forward or visibly backwards. The HUD's reverse
// toggle and a rival's stunt driver each own one and hand it to the car's
// TricksRotation, which turns the car round on every Changed.
class IDriveDirection {
public:
    virtual ~IDriveDirection() = default;
    virtual bool IsForward() const = 0;
    // Forward again, then Changed; nothing while changes are not allowed.
    virtual void SetForward() = 0;
    // Stores whether changes are allowed and sets forward, without Changed.
    virtual void Initialize(bool allowed) = 0;
    Engine::Event<> Changed;
};

} // namespace CodeBase::Cars::Core
