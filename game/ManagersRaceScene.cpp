#include "game/ManagersRaceScene.h"

#include "engine/base/Log.h"
#include "game/Managers.h"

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
    Engine::Log::Warning("UI", "The fail screen is not available yet");
}

} // namespace CodeBase::Infrastructure
