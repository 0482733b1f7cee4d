#pragma once

#include "race/IRaceResultScene.h"

namespace CodeBase::Infrastructure {

// The race modes' view of the gameplay scene, answered through the scene
// managers that Managers publishes: the win and fail screens of UIManager.
class ManagersRaceScene final : public Race::IRaceResultScene {
public:
    float RaceScores() const override;
    void ShowEndGameScreen() override;
    void ShowFailScreen() override;
};

} // namespace CodeBase::Infrastructure
