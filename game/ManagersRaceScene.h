#pragma once

#include "core/CoreFwd.h"
#include "race/IRaceResultScene.h"

namespace CodeBase::Infrastructure {

// The race modes' view of the gameplay scene, answered through the scene
// managers that Managers publishes. Until the end-of-race and fail screens
// exist, showing them settles the race as their buttons would and leads on
// to the next race: a won race's reward (with its race-complete bonus) is
// claimed, and one frame later the game loop is entered again, which leaves
// the game-over state (saving the record) and builds the next race behind
// the home screen.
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
