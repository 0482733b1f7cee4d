#pragma once

namespace CodeBase::Cars::Core {

// The race HUD widgets the player's car drives (the HUD implements it).
class IRaceHud {
public:
    virtual ~IRaceHud() = default;
    // The score-scale widget: fever display with the perfect multiplier, its
    // end, and the meter's progress 0..1.
    virtual void StartFever(int multiplier) = 0;
    virtual void StopFever() = 0;
    virtual void ShowFeverProgress(float percent) = 0;
    // The race progress bar, 0..1.
    virtual void SetRaceProgress(float percent) = 0;
};

} // namespace CodeBase::Cars::Core
