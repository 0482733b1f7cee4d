#pragma once

#include <functional>

#include "cars/TrickType.h"
#include "cars/TricksRotation.h"
#include "core/TrialGoalSettings.h"
#include "engine/base/Event.h"

namespace CodeBase::Trials {

// The trick questions goals and hints ask of the player car's tricks.
struct TricksRotationExtensions {
    static Cars::Core::TrickType ToTrickType(TrialTrick trick) { return static_cast<Cars::Core::TrickType>(trick); }

    // Turn360: the 360 spins; Reverse: the completed backward turns; any
    // other trick: nothing (an empty subscription).
    static Engine::Subscription AddTrickListener(
        Cars::Core::TricksRotation& tricks, Cars::Core::TrickType trick, std::function<void()> listener)
    {
        switch (trick) {
        case Cars::Core::TrickType::Turn360:
            return tricks.Spin360Performed.Subscribe(std::move(listener));
        case Cars::Core::TrickType::Reverse:
            return tricks.BackwardPerformed.Subscribe(std::move(listener));
        default:
            return {};
        }
    }

    // Turn360: a spin is under way; Reverse: the car drives backward.
    static bool IsDoing(const Cars::Core::TricksRotation& tricks, Cars::Core::TrickType trick)
    {
        switch (trick) {
        case Cars::Core::TrickType::Turn360:
            return tricks.IsSpinning360();
        case Cars::Core::TrickType::Reverse:
            return tricks.IsBackward();
        default:
            return false;
        }
    }
};

} // namespace CodeBase::Trials
