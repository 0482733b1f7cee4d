#pragma once

#include <functional>

#include "cars/CarsFwd.h"
#include "cars/IRaceWorld.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"

// The single-device race world, reached through Managers::World: builds the
// race behind the home screen, starts it, hears finish and fall reports and
// ends the race into the game-over state.
//
// What it builds so far is the race's place in the scene: a container under
// Root for the race's objects, built and torn down in the game's rhythm,
// with the track when a track factory is given. The cars, drivers,
// countdown and standings come with the race world proper.
class WorldManager : public Engine::Component, public CodeBase::Race::IRaceWorld {
public:
    static constexpr float FinishEndDelay = 3.9f; // game seconds from the player's finish to the game-over state
    static constexpr float FallEndDelay = 0.6f; // game seconds from a fall to the game-over state

    // `trackFactory` may be null while no track can be built: races are then
    // empty containers.
    void Construct(CodeBase::Data::PlayerProgress& playerProgress, CodeBase::Race::IGameProgressService& gameProgress,
        CodeBase::Infrastructure::States::IGameStateMachine& stateMachine,
        CodeBase::Platform::IAnalyticsService& analytics, CodeBase::Race::IScoreProcessor& scoreProcessor,
        CodeBase::Logic::Track::ITrackFactory* trackFactory, CodeBase::Race::IPlayerStatsService& playerStats,
        CodeBase::Race::IRaceModeService& raceModes,
        CodeBase::Services::Localization::ILocalizationService& localization);
    // How the race's end enters the game-over state (with whether the player
    // won); the state lives above this layer, so the composition root says.
    void SetGameOverEntry(std::function<void(bool won)> enterGameOver) { _enterGameOver = std::move(enterGameOver); }

    // Tears the previous race down and builds the next one for the player's
    // current location at the level reached there; raises WorldInitialized.
    void Initialize();
    void Teardown();
    // Starts the built race (the home screen's play button).
    void StartRace(bool instantStart, bool isRestart);

    // The parent of each race's objects.
    Engine::Object* Root() const;
    // The current race's container (null when none is built) and its track
    // (null when none could be built).
    Engine::Object* RaceContainer() const { return _race.Get(); }
    Engine::Object* TrackContainer() const { return _track.Get(); }
    bool IsRaceRunning() const { return _raceRunning; }

    // IRaceWorld: the campaign world has one driver so far.
    bool IsMultiplayerRace() const override { return false; }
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

private:
    void EndRace(bool won, float delay);
    static Engine::Routine EnterGameOverAfter(WorldManager* self, bool won, float delay);

    CodeBase::Data::PlayerProgress* _playerProgress = nullptr;
    CodeBase::Race::IGameProgressService* _gameProgress = nullptr;
    CodeBase::Race::IScoreProcessor* _scoreProcessor = nullptr;
    CodeBase::Race::IRaceModeService* _raceModes = nullptr;
    CodeBase::Platform::IAnalyticsService* _analytics = nullptr;
    CodeBase::Logic::Track::ITrackFactory* _trackFactory = nullptr;
    std::function<void(bool)> _enterGameOver;
    Engine::Handle<Engine::Object> _race;
    Engine::Handle<Engine::Object> _track;
    bool _raceRunning = false;
    Engine::RoutineRunner _routines{*this};
};
