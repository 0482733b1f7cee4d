#pragma once

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "game/GameFwd.h"
#include "garage/GarageFwd.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Infrastructure::States {

// Loads the player's records (trials, ads, progress), the player's name and
// flag and the old-format values, the settings and the gift record; takes
// older progress over; gives a record without a location SkyCity at its
// level; initialises the location and statistics services.
class LoadProgressState final : public IStateSimple {
public:
    // `platform` gives the preference store, the device language and the
    // game's generator that the old-format values and the flag need.
    LoadProgressState(IGameStateMachine& stateMachine,
        CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
        Garage::IGiftProgressService& giftProgress,
        const CodeBase::Services::StaticData::IStaticDataService& staticData,
        Logic::Track::IGameLocationService& locationService, Race::IPlayerStatsService& playerStats,
        CodeBase::Services::Settings::ISettingsService& settings, GamePlatform& platform);

    void Enter() override;
    void Exit() override { }

private:
    void TakeOverLegacyProgress();

    IGameStateMachine& _stateMachine;
    CodeBase::Services::PersistentProgress::IPersistentProgressService& _progressService;
    Garage::IGiftProgressService& _giftProgress;
    const CodeBase::Services::StaticData::IStaticDataService& _staticData;
    Logic::Track::IGameLocationService& _locationService;
    Race::IPlayerStatsService& _playerStats;
    CodeBase::Services::Settings::ISettingsService& _settings;
    GamePlatform& _platform;
};

} // namespace CodeBase::Infrastructure::States
