#pragma once

#include "core/CoreFwd.h"
#include "race/IRaceResultScene.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure {

// The race modes' view of the gameplay scene, answered through the scene
// managers that Managers publishes: the win and fail screens of UIManager.
// A won race's reward (with its race-complete bonus) is paid as its win
// screen opens; the screens' buttons lead on to the next race. A scene
// without those screens (a test scene, a broken template) still leads on:
// one frame later the game loop is entered again, which leaves the
// game-over state (saving the record) and builds the next race, so the game
// never sticks after a race.
class ManagersRaceScene final : public Race::IRaceResultScene {
public:
    ManagersRaceScene(Race::IGameProgressService& gameProgress, States::IGameStateMachine& stateMachine);

    float RaceScores() const override;
    void ShowEndGameScreen() override;
    void ShowFailScreen() override;

private:
    void LeadOn();

    Race::IGameProgressService& _gameProgress;
    States::IGameStateMachine& _stateMachine;
};

} // namespace CodeBase::Infrastructure
