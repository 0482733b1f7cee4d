#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cars/CarsFwd.h"
#include "cars/IRaceWorld.h"
#include "core/CoreFwd.h"
#include "core/OnlineConfig.h"
#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFwd.h"
#include "online/OnlineFwd.h"
#include "online/CarNetworkAdapter.h"
#include "online/OnlineRaceScene.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"
#include "sdk/rooms/RoomTypes.h"
#include "sdk/rooms/RoomsFwd.h"

namespace CodeBase::Online {

// One online match on this client, and the IRaceWorld its cars report to.
//
//     StartMatch()   session, the room's track, the lobby, this player's car,
//                    the race state (master), bots on request; returns at once
//     ... countdown and start on the race state's ticks, live places ...
//     finish / elimination / time-up / lost session -> results -> game over
//     EndMatch()     when the online mode is left: every online object goes
//
// Every client builds the same track from the room's profile; each drives
// its own car, the master also its bots, and a client that inherits a
// departed client's cars (the room service hands their authority on) drives
// them as bots from where they are. The standings are ordered by the
// replicated finish ticks, so every client shows the same.
class OnlineRaceWorld final : public Race::IRaceWorld {
public:
    static constexpr float FinishCameraOffsetZ = 10.0f; // metres past the finish
    static constexpr float LoseEndDelay = 0.6f; // game seconds
    static constexpr float FinishScreenDelay = 3.9f; // real seconds at the least
    static constexpr float BotDifficulty = 0.5f;
    static constexpr float RaceStateBindTimeout = 30.0f; // real seconds
    static constexpr float FailureNoticeSeconds = 2.5f; // real seconds the lobby shows why before home
    // Real seconds a new master waits for the old master's race state before spawning one.
    static constexpr float MasterRaceStateGrace = 1.0f;
    static constexpr const char* RaceInProgressReason = "refused:race_in_progress";
    // The line --trace prints when a match's results are known.
    static constexpr const char* StandingsPrefix = "standings: ";

    // Everything given outlives the world. `runner` runs the match's routines.
    OnlineRaceWorld(INetworkService& network, Platform::IOnlineAnalytics& analytics,
        Race::IGameProgressService& gameProgress, Services::PersistentProgress::IPersistentProgressService& progress,
        const StaticData::OnlineConfig& config, Race::IPlayerStatsService& playerStats,
        const Services::StaticData::IStaticDataService& staticData, Race::IScoreProcessor& scoreProcessor,
        Engine::World& world, Engine::Random& random, OnlineRaceScene scene);
    ~OnlineRaceWorld() override;

    void StartMatch();
    // Tears the match's objects down (the session is the mode's to leave).
    void EndMatch();
    void StartRaceNow();
    int SecondsUntilRaceEnd() const;

    bool IsMultiplayerRace() const override { return true; }
    bool IsOnlineMultiplayer() const override { return true; }
    void OnFinish(int id) override;
    void OnLose(int id) override;

    // Read-outs for tests and the test driver.
    bool Ended() const { return _ended; }
    int LocalPlace() const { return _localPlace; }
    int LocalSlot() const { return _localSlot; }
    CarNetworkAdapter* LocalAdapter() const;
    const OnlineRaceState* RaceState() const { return _raceState.get(); }
    std::vector<CarNetworkAdapter*> Racers() const;
    // The drivers' names in the final order (empty before they are final).
    const std::vector<std::string>& Standings() const { return _standings; }
    Engine::Event<> ResultsShown;

private:
    void OnMatchStarted(bool ok);
    void BackToMenu(const std::string& reason);
    void SubscribeSession();
    void OnSpawned(Sdk::Rooms::ObjectId id);
    void OnDespawned(Sdk::Rooms::ObjectId id);
    void OnAuthorityChanged(Sdk::Rooms::ObjectId id);
    void BindRaceState(Sdk::Rooms::ObjectId id);
    void SpawnLocalPlayer();
    void SetupLocalPlayer(CarNetworkAdapter& adapter, int slot);
    void SetupRaceState();
    void SpawnRaceStateOnce();
    void OnBotsNeeded(int count);
    void SpawnNextBot(int remaining);
    void SetupBot(CarNetworkAdapter& adapter, int slot, bool takeOver);
    void OnRaceStarted();
    void OnCountdownBegun();
    void OnRaceTimeUp();
    void OnDisconnected();
    void OnMasterChanged();
    void UpdatePlaces();
    bool AllRacersDone() const;
    void ShowResults();
    // Orders the racers, gives their places and prints the standings; true
    // when the local player won.
    bool FinalStandings();
    void EndRaceSound();
    Cars::Core::CarSetup BuildSetup(int slot) const;
    Sdk::Rooms::ObjectId PlayerCarOf(Sdk::Rooms::PlayerNumber player) const;
    CarNetworkAdapter* AdapterOf(Sdk::Rooms::ObjectId id) const;
    Engine::Object* CarsRoot();
    WorldManager* World() const { return _scene.world ? _scene.world() : nullptr; }
    static Engine::Routine Frames(OnlineRaceWorld* self);
    static Engine::Routine LoseAfterDelay(OnlineRaceWorld* self);
    static Engine::Routine BackToMenuAfterNotice(OnlineRaceWorld* self);

    INetworkService& _network;
    Platform::IOnlineAnalytics& _analytics;
    Race::IGameProgressService& _gameProgress;
    Services::PersistentProgress::IPersistentProgressService& _progress;
    const StaticData::OnlineConfig& _config;
    Race::IPlayerStatsService& _playerStats;
    const Services::StaticData::IStaticDataService& _staticData;
    Race::IScoreProcessor& _scoreProcessor;
    Engine::World& _world;
    Engine::Random& _random;
    OnlineRaceScene _scene;
    std::unique_ptr<Race::CarFactory> _carFactory;
    Engine::RoutineRunner _routines;

    Engine::SubscriptionBag _sessionEvents;
    Engine::SubscriptionBag _matchEvents;
    Engine::Subscription _disconnected;
    Engine::Subscription _lobbyStartNow;
    Engine::Handle<Engine::Object> _carsRoot;
    std::map<Sdk::Rooms::ObjectId, Engine::Handle<CarNetworkAdapter>> _cars;
    std::vector<Race::RivalBrain*> _bots;
    std::set<Sdk::Rooms::ObjectId> _takeOverWatched;
    std::vector<Engine::Handle<CarNetworkAdapter>> _racers;
    std::set<const Race::DriverProgress*> _hiddenLabels;
    std::unique_ptr<OnlineRaceState> _raceState;
    std::vector<std::string> _standings;
    Sdk::Rooms::ObjectId _localCar = Sdk::Rooms::NoObject;
    std::chrono::steady_clock::time_point _matchStart;
    double _bindElapsed = 0.0;
    double _finishWait = 0.0;
    bool _matchRunning = false;
    bool _localSpawnRequested = false;
    bool _raceStateRequested = false;
    bool _localPlaced = false;
    bool _raceStartedHere = false;
    bool _ended = false;
    bool _finished = false;
    bool _timeUp = false;
    bool _resultsShown = false;
    bool _standingsFinal = false;
    int _localPlace = 0;
    int _localSlot = 0;
};

} // namespace CodeBase::Online
