/*
 * Writes the outcome of a campaign race into the player record and the statistics and leaves the
 * end screens to the scene; each call applies its outcome afresh, so one race needs exactly one
 * call.
 */
#include "race/CampaignMode.h"

#include <algorithm>
#include <cmath>

#include "core/IPersistentProgressService.h"
#include "core/IGameProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/math/Mathf.h"
#include "race/IPlayerStatsService.h"
#include "race/IRaceResultScene.h"

namespace CodeBase::Race {

CampaignMode::CampaignMode(Services::PersistentProgress::IPersistentProgressService& progressService,
    IPlayerStatsService& playerStats, IGameProgressService& gameProgress, IRaceResultScene& scene)
    : _progressService(progressService)
    , _playerStats(playerStats)
    , _gameProgress(gameProgress)
    , _scene(scene)
{
}

void CampaignMode::ApplyRaceResults(bool levelCompleted)
{
    Data::PlayerProgress& progress = _progressService.Progress();
    if (levelCompleted) {
        const float raceScores = _scene.RaceScores();
        _playerStats.RegisterWin();
        progress.NextLevel();
        // The best score comes from the record's running score, not from the scene's: Scores 5200
        // over a best of 4000 gives 5200, while a race score of 1234.9 gives the car 1234.
        progress.BestScores = std::max(progress.Scores, progress.BestScores);
        // Truncated; a score past the integer range saturates, a broken one adds nothing.
        progress.AddCurrentCarScores(Engine::Mathf::SaturateToInt(std::trunc(raceScores)));
        return;
    }
    progress.Scores = 0;
    _playerStats.RegisterLoss(_gameProgress.IsFinished());
}

void CampaignMode::ShowResultScreen()
{
    _scene.ShowEndGameScreen();
}

void CampaignMode::ShowFailScreen()
{
    _scene.ShowFailScreen();
}

} // namespace CodeBase::Race
