#pragma once

namespace CodeBase::UI {

// One screen of the gameplay scene, entered and left through the screen
// manager.
class IScreenState {
public:
    virtual ~IScreenState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

} // namespace CodeBase::UI
