#include "game/ManagersRaceScene.h"

#include "core/IGameProgressService.h"
#include "core/IGameStateMachine.h"
#include "engine/base/Log.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "ui/EndGameUI.h"
#include "ui/FailScreen.h"

namespace CodeBase::Infrastructure {

namespace {
Engine::Routine EnterGameLoopNextFrame(States::IGameStateMachine* machine)
{
    // Not from inside the game-over state's own Enter.
    co_await Engine::WaitForFrame();
    machine->Enter<States::GameLoopState>();
}
} // namespace

ManagersRaceScene::ManagersRaceScene(Race::IGameProgressService& gameProgress, States::IGameStateMachine& stateMachine)
    : _gameProgress(gameProgress)
    , _stateMachine(stateMachine)
{
}

float ManagersRaceScene::RaceScores() const
{
    const ScoreManager* score = Managers::Score();
    return score ? static_cast<float>(score->RaceScores()) : 0.0f;
}

void ManagersRaceScene::ShowEndGameScreen()
{
    // A lost race shown here (finished, but not first) offers no claim but
    // the restart and the skip; a won one is paid by the win screen's claims.
    const ScoreManager* score = Managers::Score();
    const bool won = !score || score->IsWin;
    UIManager* ui = Managers::UI();
    UI::EndGameUI* screen = ui ? ui->Screen<UI::EndGameUI>() : nullptr;
    if (!screen) {
        Engine::Log::Warning("UI", "The gameplay scene has no win screen; a won race is paid and on to the next");
        if (won) {
            _gameProgress.AddRaceCompleteBonus();
            _gameProgress.ClaimReward();
        }
        LeadOn();
        return;
    }
    screen->SetWon(won);
    // A race with rivals shows its finish table; the records stay with the
    // race world until the next race is built.
    WorldManager* world = Managers::World();
    if (world && world->IsMultiplayerRace())
        screen->SetFinishTable(score ? score->FinishPlace : 0, world->GetPlayersData());
    else
        screen->ClearFinishTable();
    ui->Enter<UI::EndGameUI>();
}

void ManagersRaceScene::ShowFailScreen()
{
    UIManager* ui = Managers::UI();
    if (!ui || !ui->Screen<UI::FailScreen>()) {
        Engine::Log::Warning("UI", "The gameplay scene has no fail screen; on to the next race");
        LeadOn();
        return;
    }
    ui->Enter<UI::FailScreen>();
}

void ManagersRaceScene::LeadOn()
{
    Managers* root = Managers::Root();
    if (!root) {
        Engine::Log::Error("Flow", "No gameplay scene to return to after the race");
        return;
    }
    root->StartCoroutine(EnterGameLoopNextFrame(&_stateMachine));
}

} // namespace CodeBase::Infrastructure
