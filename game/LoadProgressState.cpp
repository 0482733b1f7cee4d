/*
 * Brings the player's saved records into the services in one pass, then moves on to the ad
 * tracking consent. The order counts: the old-format values are read before they are compared with
 * the record, a lacking location is made from the level that comparison leaves, and the location
 * and statistics services start after the progress is settled.
 */
#include "game/LoadProgressState.h"

#include "core/IGameStateMachine.h"
#include "core/IPersistentProgressService.h"
#include "core/ISettingsService.h"
#include "core/IStaticDataService.h"
#include "core/UserGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/device/IDevice.h"
#include "game/AdTrackingConsentState.h"
#include "game/FlowTrace.h"
#include "game/GamePlatform.h"
#include "garage/IGiftProgressService.h"
#include "race/IPlayerStatsService.h"
#include "track/IGameLocationService.h"

namespace CodeBase::Infrastructure::States {

LoadProgressState::LoadProgressState(IGameStateMachine& stateMachine,
    CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
    Garage::IGiftProgressService& giftProgress, const CodeBase::Services::StaticData::IStaticDataService& staticData,
    Logic::Track::IGameLocationService& locationService, Race::IPlayerStatsService& playerStats,
    CodeBase::Services::Settings::ISettingsService& settings, GamePlatform& platform)
    : _stateMachine(stateMachine)
    , _progressService(progressService)
    , _giftProgress(giftProgress)
    , _staticData(staticData)
    , _locationService(locationService)
    , _playerStats(playerStats)
    , _settings(settings)
    , _platform(platform)
{
}

void LoadProgressState::Enter()
{
    FlowTrace::Entered("LoadProgressState");
    _progressService.LoadTrialsProgress();
    _progressService.LoadAdProgress();
    _progressService.Load();

    Engine::IPreferenceStore& preferences = _platform.Preferences();
    Data::UserGameData::LoadUserName(preferences);
    Data::UserGameData::LoadUserFlag(preferences, _platform.Device().SystemLanguage(), _platform.Random());
    Data::UserGameData::LoadData(preferences);

    _settings.Load();
    // Has to come before the location is made below, which starts from LevelId: a record at level
    // 3 with an old save at race 12 gets its location for 12, not for 3.
    TakeOverLegacyProgress();

    Data::PlayerProgress& progress = _progressService.Progress();
    if (progress.Location.Current == Data::LocationType::Undefined)
        progress.Location = Data::LocationProgress::Create(progress.LevelId);
    Engine::Log::Info("Progress",
        Engine::Format(
            "Location: {0}, Level: {1}", Data::ToString(progress.Location.Current), progress.Location.Level()));

    _giftProgress.Load();
    if (const auto* gifts = _staticData.ForGifts()) {
        _giftProgress.Initialize(*gifts);
    } else {
        // Initialize is still called, with an empty set, so the service goes through the same
        // steps with or without a configuration.
        Engine::Log::Error("Progress", "No gift configuration; the gift meter has no gifts");
        _giftProgress.Initialize({});
    }

    _locationService.Initialize();
    _playerStats.Initialize();
    // Kept last, since entering the next state leaves this one and everything above must be loaded
    // by then.
    _stateMachine.Enter<AdTrackingConsentState>();
}

void LoadProgressState::TakeOverLegacyProgress()
{
    // Players of the old save format carry their race number and scores
    // over; nothing is saved here, the next save writes the record.
    Data::PlayerProgress& progress = _progressService.Progress();
    // An equal race number keeps the record: 12 against 12 changes nothing, while 3 against 12
    // takes the old race number and both scores together, even where the record's own scores are
    // higher.
    if (progress.LevelId >= Data::UserGameData::CurrentRace)
        return;
    progress.LevelId = Data::UserGameData::CurrentRace;
    progress.Scores = Data::UserGameData::CurrentScores;
    progress.BestScores = Data::UserGameData::BestScores;
}

} // namespace CodeBase::Infrastructure::States
