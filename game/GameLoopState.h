#pragma once

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "engine/time/TimeFwd.h"
#include "game/GameFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure::States {

// The home screen with the next race built behind it, and the race itself:
// campaign mode, time scale 1.35 and physics step 0.02 s, progress and
// scores reset, the race world rebuilt, the home screen entered. Entering
// it again (from itself, too) rebuilds the race.
class GameLoopState : public IStateSimple {
public:
    static constexpr float GameplayTimeScale = 1.35f;
    static constexpr float GameplayFixedStep = 0.02f;

    // `time` is the game world's clock.
    GameLoopState(Factory::IGameFactory& gameFactory, Race::IGameProgressService& gameProgress,
        Platform::IInAppReviewService& review, Race::IRaceReplay& raceReplay, Race::IRaceModeService& raceModes,
        Engine::Time& time);

    void Enter() override;
    void Exit() override { }

private:
    Factory::IGameFactory& _gameFactory;
    Race::IGameProgressService& _gameProgress;
    Platform::IInAppReviewService& _review;
    Race::IRaceReplay& _raceReplay;
    Race::IRaceModeService& _raceModes;
    Engine::Time& _time;
};

} // namespace CodeBase::Infrastructure::States
