#include "game/ManagersRaceScene.h"

#include "engine/base/Log.h"
#include "game/Managers.h"
#include "ui/FailScreen.h"

namespace CodeBase::Infrastructure {

float ManagersRaceScene::RaceScores() const
{
    const ScoreManager* score = Managers::Score();
    return score ? score->RaceScores() : 0.0f;
}

void ManagersRaceScene::ShowEndGameScreen()
{
    Engine::Log::Warning("UI", "The end-of-race screen is not available yet");
}

void ManagersRaceScene::ShowFailScreen()
{
    UIManager* ui = Managers::UI();
    if (!ui || !ui->Screen<UI::FailScreen>()) {
        Engine::Log::Warning("UI", "The gameplay scene has no fail screen; the race stays on the HUD");
        return;
    }
    ui->Enter<UI::FailScreen>();
}

} // namespace CodeBase::Infrastructure
