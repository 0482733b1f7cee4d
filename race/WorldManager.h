#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "cars/CarController.h"
#include "cars/IRaceWorld.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/random/RandomFwd.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "platform/PlatformFwd.h"
#include "race/FxController.h"
#include "race/PlayerCarBinder.h"
#include "race/RaceCarFeatures.h"
#include "race/RaceFwd.h"
#include "race/ScoreManager.h"
#include "race/RaceStartPlan.h"
#include "track/RaceTrack.h"
#include "track/TrackFwd.h"

// The single-device race world, reached through Managers::World. Builds a
// campaign race behind the home screen (track, the player's car, the rivals
// and their driver records), starts it with its countdown, ranks the drivers
// and paces the rivals every physics step, hears the cars' finish and fall
// reports (it is their IRaceWorld), ends the race and, after a delay in game
// time, enters the game-over state.
//
//     Construct(...) once; SetScene(...) for what lives above the race
//     Initialize()        the next campaign race, built (WorldInitialized)
//     StartRace(false, false)   RaceStarted; solo: the car goes at once;
//                         else the countdown 3, 2 (cars released), 1, GO, end
//     ... OnFinish / OnLose ...  GameEnded (GameWon); game-over 3.9 s / 0.6 s later
//
// Everything a race starts (countdown ticks, delayed rival starts, the end
// timer) ends with that race: Teardown and the next Initialize stop them.
class WorldManager : public Engine::Component, public CodeBase::Race::IRaceWorld {
public:
    static constexpr float FinishEndDelay = 3.9f; // game seconds from the player's finish to the game-over state
    static constexpr float FallEndDelay = 0.6f; // game seconds from a fall to the game-over state
    static constexpr float RivalsShownDelay = 1.0f;
    static constexpr float SoloCameraBlend = 1.8f;
    static constexpr float CountdownCameraBlend = 3.3f;
    static constexpr float FinishCameraAhead = 10.0f; // metres past the finish along +z

    // What the race tells the scene above it (HUD, camera, touch input,
    // effects, pop-ups); every hook may be left empty.
    struct SceneHooks {
        std::function<void()> enterRaceHud;
        // 3 shows the timer with "3", 2 and 1 the digit, 0 the text given,
        // a negative count hides the timer.
        std::function<void(int count, const std::string& text)> updateRaceTimer;
        std::function<void()> hideRaceHud;
        std::function<void(float blendSeconds)> toRaceCamera;
        std::function<void(const Engine::Vector3& finishPoint, const Engine::Vector3& carTarget)> toFinishCamera;
        // At the player's finish, beside the effects' own slow motion.
        std::function<void()> finishSlowMotion;
        // Touch steering stops driving the car.
        std::function<void()> stopFinishInput;
        // The translated "race.victory" pop-up.
        std::function<void(const std::string& text)> showVictory;
    };

    WorldManager();
    ~WorldManager() override;

    // Once, by the gameplay scene root. The player record is read through
    // `progressService` at every use (a reloaded record is the one raced);
    // `trackFactory` may be null while no track can be built.
    void Construct(CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
        CodeBase::Race::IGameProgressService& gameProgress,
        CodeBase::Infrastructure::States::IGameStateMachine& stateMachine,
        CodeBase::Platform::IAnalyticsService& analytics, CodeBase::Race::IScoreProcessor& scoreProcessor,
        CodeBase::Logic::Track::ITrackFactory* trackFactory, CodeBase::Race::IPlayerStatsService& playerStats,
        CodeBase::Race::IRaceModeService& raceModes,
        CodeBase::Services::Localization::ILocalizationService& localization);
    // The generator the rivals draw from (the game's); before Initialize.
    void SetRandom(Engine::Random& random) { _random = &random; }
    // The score keeper of the scene (its global difficulty, bonus flag,
    // finish place and outcome); may be null.
    void SetScoreManager(ScoreManager* score);
    void SetPlayerCarBinder(PlayerCarBinder* binder);
    void SetScene(SceneHooks hooks) { _hooks = std::move(hooks); }
    // What the scene gives the cars of every race built from now on (their
    // presenter, coin effect, sound parts).
    void SetCarFeatures(CodeBase::Race::RaceCarFeatures features);
    // How the race's end enters the game-over state (with whether the player
    // won); the state lives above this layer, so the composition root says.
    void SetGameOverEntry(std::function<void(bool won)> enterGameOver) { _enterGameOver = std::move(enterGameOver); }

    // Tears the previous race down and builds the next campaign race for the
    // player's current location at the level reached there.
    void Initialize();
    // A trial stage: the given plan at the given level.
    void InitializeTrial(CodeBase::Logic::Track::ITrackLocation& location, int level);
    void Teardown();
    // The online race world's entry points: its track (no cars are made),
    // the binding of its own player's car, and its roster's records.
    void BuildTrack(const CodeBase::Logic::Track::TrackProfile& profile);
    void BindPlayer(CodeBase::Cars::Core::CarController& car);
    void SetOnlineDrivers(const std::vector<CodeBase::Race::DriverProgress*>& drivers);
    // Starts the built race; a second call for the same race does nothing,
    // as does a call with no race built.
    void StartRace(bool revive, bool countdown);

    // The scene's race effects (the coin sparkle, the finish slow motion):
    // the FxController on this object, added when the scene has none.
    FxController& Fx();

    // The parent of each race's objects.
    Engine::Object* Root() const;
    // The current track (null when none is built) and its container.
    const CodeBase::Logic::Track::RaceTrack* Track() const { return _track ? &*_track : nullptr; }
    Engine::Object* TrackContainer() const { return _track ? _track->Container() : nullptr; }
    CodeBase::Cars::Core::CarController* PlayerCar() const;
    const std::vector<CodeBase::Race::RivalBrain*>& Rivals() const;
    // The driver records in standings order (after the last physics step).
    const std::vector<CodeBase::Race::DriverProgress*>& DriversProgress() const { return _driversProgress; }
    // The records sorted stably by finish place (the result table).
    std::vector<CodeBase::Race::DriverProgress*> GetPlayersData();
    const std::vector<int>& FinishedPlayers() const { return _finishedPlayers; }
    int DriversNumber() const { return _driversNumber; }
    bool IsRaceStarted() const { return _raceStarted; }
    bool IsRaceEnded() const { return _raceEnded; }
    bool IsUpdating() const { return _isUpdate; }
    int RaceTimerCount() const { return _raceTimerCount; }
    const std::optional<CodeBase::Race::RaceStartPlan>& StartPlan() const { return _startPlan; }

    // IRaceWorld
    bool IsMultiplayerRace() const override { return _onlineRace || _driversNumber > 1; }
    bool IsOnlineMultiplayer() const override { return false; }
    void OnFinish(int id) override;
    void OnLose(int id) override;

    Engine::Event<> WorldInitialized;
    Engine::Event<> RaceStarted;
    Engine::Event<> CountdownFinished;
    Engine::Event<> GameEnded;
    Engine::Event<> GameWon;

    // Authored: the object under which races are built (this object when
    // not set).
    Engine::Handle<Engine::Object> _root;

    void FixedUpdate() override;

private:
    void SetupWorld();
    CodeBase::Race::RaceCarFeatures CarFeatures();
    void UpdateScenery(CodeBase::Logic::Track::ITrackLocation& location, int level);
    void CreatePlayerCar();
    void CreateDrivers();
    void EndGame(bool isWin, float delay);
    void ReleaseCarsAtPlayerStart();
    void UpdateStandings();
    CodeBase::Data::PlayerProgress& Progress() const;
    static Engine::Routine CountdownTick(WorldManager* self);
    static Engine::Routine StartRivalAfter(WorldManager* self, int rivalIndex, float seconds);
    static Engine::Routine EnterGameOverAfter(WorldManager* self, bool won, float delay);

    CodeBase::Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    CodeBase::Race::IGameProgressService* _gameProgress = nullptr;
    CodeBase::Race::IScoreProcessor* _scoreProcessor = nullptr;
    CodeBase::Race::IRaceModeService* _raceModes = nullptr;
    CodeBase::Platform::IAnalyticsService* _analytics = nullptr;
    CodeBase::Logic::Track::ITrackFactory* _trackFactory = nullptr;
    CodeBase::Services::Localization::ILocalizationService* _localization = nullptr;
    CodeBase::Race::IPlayerStatsService* _playerStats = nullptr;
    Engine::Random* _random = nullptr;
    CodeBase::Race::RaceCarFeatures _carFeatures;
    Engine::Handle<ScoreManager> _score;
    Engine::Handle<PlayerCarBinder> _binder;
    SceneHooks _hooks;
    std::function<void(bool)> _enterGameOver;
    std::unique_ptr<CodeBase::Race::CarFactory> _carFactory;
    std::unique_ptr<CodeBase::Race::DriversFactory> _driversFactory;

    std::optional<CodeBase::Logic::Track::RaceTrack> _track;
    Engine::Handle<CodeBase::Cars::Core::CarController> _playerCar;
    std::vector<CodeBase::Race::RivalBrain*> _rivals;
    std::vector<CodeBase::Race::DriverProgress*> _driversProgress;
    std::vector<int> _finishedPlayers;
    std::unordered_set<int> _rivalsStartedAhead;
    std::optional<CodeBase::Race::RaceStartPlan> _startPlan;
    int _driversNumber = 0;
    int _raceTimerCount = 0;
    bool _isUpdate = false;
    bool _onlineRace = false;
    bool _raceStarted = false;
    bool _raceEnded = false;
    // The race's routines, stopped with the race.
    Engine::RoutineRunner _raceRoutines{*this};
};
