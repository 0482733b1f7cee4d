#include "game/ManagersRaceScene.h"

#include "engine/base/Log.h"
#include "game/Managers.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"

namespace CodeBase::Infrastructure {

float ManagersRaceScene::RaceScores() const
{
    const ScoreManager* score = Managers::Score();
    return score ? score->RaceScores() : 0.0f;
}

void ManagersRaceScene::ShowEndGameScreen()
{
    UIManager* ui = Managers::UI();
    if (!ui || !ui->Screen<UI::EndGameUI>()) {
        Engine::Log::Warning("UI", "The gameplay scene has no win screen; the race stays on the HUD");
        return;
    }
    ui->Enter<UI::EndGameUI>();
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
