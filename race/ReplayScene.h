#pragma once

#include <functional>

#include "engine/scene/SceneFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Race {

// What the replay asks of the scene above the race (the race world, the
// screens, the cameras, the touch input, the effects). The gameplay scene's
// root fills it; every hook may be left empty, and then does nothing.
struct ReplayScene {
    // Where actors are looked for: the parent of the race world's Root.
    std::function<Engine::Object*()> searchRoot;
    // The actor on the race HUD's steering wheel (null without one).
    std::function<IReplayable*()> steeringWheel;
    // The replay control, made under the screens; its object carries an
    // IReplayControl (null when none could be made).
    std::function<Engine::Object*(IRaceReplay& replay)> createControl;

    std::function<void()> enterReplayScreen;
    // Back to the screen shown before the replay (the result screen).
    std::function<void()> leaveReplayScreen;
    std::function<void(bool enabled)> touchInput;

    // Cameras.
    std::function<void()> toStartCamera;
    std::function<void(float blendSeconds)> toRaceCamera;
    std::function<void(float blendSeconds)> toDeadCamera;
    // The finish flight, as at the real finish.
    std::function<void()> toFinishCamera;
    std::function<void(bool damping)> chaseDamping;

    // The finish as the race showed it: slow motion, the wheel hidden.
    std::function<void()> finishSlowMotion;
    std::function<void()> hideSteeringWheel;
    // Whether the recorded race was won (the race-won jingle plays again).
    std::function<bool()> isWin;
    // The score keeper counts nothing while the replay plays.
    std::function<void()> enableScoreReplayMode;
    // Coins, checkpoints, drift zones and their gates as at the start.
    std::function<void()> restoreTrack;
};

} // namespace CodeBase::Race
