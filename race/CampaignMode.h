#pragma once

#include "core/CoreFwd.h"
#include "race/IRaceMode.h"
#include "race/RaceFwd.h"

namespace CodeBase::Race {

// The campaign: a win advances the level and raises the best and car
// scores, a loss clears the running score.
class CampaignMode final : public IRaceMode {
public:
    // `scene` answers the race score and shows the end screens.
    CampaignMode(Services::PersistentProgress::IPersistentProgressService& progressService,
        IPlayerStatsService& playerStats, IGameProgressService& gameProgress, IRaceResultScene& scene);

    const RaceModeRules& Rules() const override { return _rules; }
    void ApplyRaceResults(bool levelCompleted) override;
    void ShowResultScreen() override;
    void ShowFailScreen() override;
    void Exit() override { }

private:
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    IPlayerStatsService& _playerStats;
    IGameProgressService& _gameProgress;
    IRaceResultScene& _scene;
    RaceModeRules _rules{true, true};
};

} // namespace CodeBase::Race
