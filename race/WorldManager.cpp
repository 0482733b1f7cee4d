/*
 * Builds a race, starts it, ranks the drivers and ends it. Initialize or InitializeTrial tears
 * down the former race and makes the track, the cars and the scenery, in that order. StartRace
 * releases a lone car at once or runs a countdown that releases the cars. FixedUpdate then sorts
 * the standings until OnFinish or OnLose reaches EndGame, which calls the game-over callback after
 * a delay. Flags for started, ended and updating gate these steps, and Teardown resets them along
 * with the routines and lists.
 */
#include "race/WorldManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "cars/CarController.h"
#include "cars/IScoreProcessor.h"
#include "core/IGameProgressService.h"
#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "platform/IAnalyticsService.h"
#include "race/CarFactory.h"
#include "race/DriverProgress.h"
#include "race/DriversFactory.h"
#include "race/FxController.h"
#include "race/IRaceModeService.h"
#include "race/PlayerCarBinder.h"
#include "race/RivalBrain.h"
#include "race/ScoreManager.h"
#include "race/TogetherStart.h"
#include "track/ITrackFactory.h"
#include "track/LocationEnvironment.h"
#include "track/RaceTrack.h"

using CodeBase::Cars::Core::CarController;
using CodeBase::Race::DriverProgress;
using CodeBase::Race::RivalBrain;

WorldManager::WorldManager() = default;

WorldManager::~WorldManager() = default;

// Keeps the addresses of the services, so they have to outlive their use here. The track factory
// may be null; Initialize then logs an error and builds nothing.
void WorldManager::Construct(CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService,
    CodeBase::Race::IGameProgressService& gameProgress, CodeBase::Infrastructure::States::IGameStateMachine&,
    CodeBase::Platform::IAnalyticsService& analytics, CodeBase::Race::IScoreProcessor& scoreProcessor,
    CodeBase::Logic::Track::ITrackFactory* trackFactory, CodeBase::Race::IPlayerStatsService& playerStats,
    CodeBase::Race::IRaceModeService& raceModes, CodeBase::Services::Localization::ILocalizationService& localization)
{
    _playerStats = &playerStats;
    _progressService = &progressService;
    _gameProgress = &gameProgress;
    _analytics = &analytics;
    _scoreProcessor = &scoreProcessor;
    _trackFactory = trackFactory;
    _raceModes = &raceModes;
    _localization = &localization;
}

void WorldManager::SetScoreManager(ScoreManager* score)
{
    _score = Engine::MakeHandle(score);
}

void WorldManager::SetCarFeatures(CodeBase::Race::RaceCarFeatures features)
{
    // Stored even before there is a car factory; SetupWorld passes the features on when it makes
    // one.
    _carFeatures = std::move(features);
    if (_carFactory)
        _carFactory->SetFeatures(CarFeatures());
}

CodeBase::Race::RaceCarFeatures WorldManager::CarFeatures()
{
    // The coins sparkle through the race's own effects unless told otherwise.
    CodeBase::Race::RaceCarFeatures features = _carFeatures;
    // Filled into the copy, so _carFeatures still tells a caller's own choice from this default.
    if (!features.CoinFx)
        features.CoinFx = &Fx();
    return features;
}

void WorldManager::SetPlayerCarBinder(PlayerCarBinder* binder)
{
    _binder = Engine::MakeHandle(binder);
}

CodeBase::Data::PlayerProgress& WorldManager::Progress() const
{
    if (!_progressService)
        throw std::logic_error("WorldManager used before Construct");
    return _progressService->Progress();
}

// Adds the effects component on first use. Teardown looks the component up itself, so that
// clearing a race does not create one.
FxController& WorldManager::Fx()
{
    auto* fx = GetObject()->GetComponent<FxController>();
    return fx ? *fx : GetObject()->AddComponent<FxController>();
}

Engine::Object* WorldManager::Root() const
{
    Engine::Object* root = _root.Get();
    return root ? root : GetObject();
}

CarController* WorldManager::PlayerCar() const
{
    return _playerCar.Get();
}

const std::vector<RivalBrain*>& WorldManager::Rivals() const
{
    return _rivals;
}

void WorldManager::Initialize()
{
    if (!_progressService)
        throw std::logic_error("WorldManager::Initialize before Construct");
    // Done before anything can fail, so a failed build leaves no player car and StartRace returns
    // at once.
    Teardown();
    if (!_trackFactory) {
        Engine::Log::Error("Race", "No track factory: the race cannot be built");
        return;
    }
    try {
        _track = _trackFactory->CreateTrack();
    } catch (const std::exception& error) {
        // No race rather than no game: the home screen stays usable.
        Engine::Log::Error("Race", std::string("The race track could not be built: ") + error.what());
        _track.reset();
        return;
    }
    // Outside the try block: an exception from making the cars goes to the caller, unlike one from
    // making the track.
    SetupWorld();
    const CodeBase::Data::LocationProgress& location = Progress().Location;
    UpdateScenery(_trackFactory->LocationFor(location.Current), location.Level());
    Engine::Log::Info("Race",
        "Race built: " + std::string(CodeBase::Data::ToString(location.Current)) + " level "
            + std::to_string(location.Level()) + ", " + std::to_string(_driversNumber) + " drivers");
}

// Builds a race at a given location and level instead of those in the player's progress. An
// exception from the track factory is not caught here.
void WorldManager::InitializeTrial(CodeBase::Logic::Track::ITrackLocation& location, int level)
{
    Teardown();
    if (!_trackFactory)
        return;
    _track = _trackFactory->CreateTrack(location, level);
    SetupWorld();
    UpdateScenery(location, level);
}

// Makes the track alone; cars and scenery stay as they are.
void WorldManager::BuildTrack(const CodeBase::Logic::Track::TrackProfile& profile)
{
    if (!_trackFactory)
        throw std::logic_error("WorldManager::BuildTrack without a track factory");
    _track = _trackFactory->CreateTrack(profile);
}

// Takes over a car made elsewhere. Unlike CreatePlayerCar it does not call Construct on the car.
void WorldManager::BindPlayer(CarController& car)
{
    _playerCar = Engine::MakeHandle(&car);
    if (PlayerCarBinder* binder = _binder.Get())
        binder->Bind(car);
}

// Has to follow Initialize, whose Teardown clears the online flag and the list. The records are
// kept as raw pointers and must stay alive while they are listed. With the flag set, StartRace
// runs the countdown even for one driver.
void WorldManager::SetOnlineDrivers(const std::vector<DriverProgress*>& drivers)
{
    _driversProgress = drivers;
    _onlineRace = true;
    _driversNumber = static_cast<int>(drivers.size());
}

void WorldManager::SetupWorld()
{
    // Both factories are given the dereferenced generator, so a null one has to stop the build
    // here.
    if (!_random)
        throw std::logic_error("WorldManager: no generator for the rivals (SetRandom)");
    if (!_carFactory) {
        // The lambda copies the handle as it is now, so the score manager has to be set before the
        // first race is built.
        _carFactory = std::make_unique<CodeBase::Race::CarFactory>(
            GetWorld(), *_random, *_scoreProcessor, [score = _score] { return score.Get(); }, *_gameProgress,
            *_playerStats);
        _carFactory->SetFeatures(CarFeatures());
        _driversFactory = std::make_unique<CodeBase::Race::DriversFactory>(
            *this, *_gameProgress, Root(), *_carFactory, *_random);
    }
    // The player's car comes first because CreateDrivers dereferences it.
    CreatePlayerCar();
    CreateDrivers();
    // The driver count includes the player: 4 drivers make 3 opponents.
    _scoreProcessor->SetOpponents(std::max(_driversNumber - 1, 0));
    // Listeners find the track and the cars in place, while the scenery is updated after this.
    WorldInitialized.Invoke();
}

void WorldManager::UpdateScenery(CodeBase::Logic::Track::ITrackLocation& location, int level)
{
    // The location's scenery stays from race to race and follows each new
    // track; it is told the race's cars (the Port's splashes follow them).
    auto* scenery = GetObject()->GetComponent<CodeBase::Logic::Track::LocationEnvironment>();
    // The component outlives a race, so it gets its dependencies once, when it is added.
    if (!scenery) {
        scenery = &GetObject()->AddComponent<CodeBase::Logic::Track::LocationEnvironment>();
        scenery->SetDependencies(*_trackFactory);
    }
    CodeBase::Logic::Track::EnvironmentCars cars;
    if (CarController* player = _playerCar.Get())
        cars.push_back(player->GetObject()->GetHandle());
    for (const RivalBrain* rival : _rivals) {
        if (CarController* car = rival ? rival->Car() : nullptr)
            cars.push_back(car->GetObject()->GetHandle());
    }
    scenery->Initialize(*_track, location, level, cars);
}

void WorldManager::CreatePlayerCar()
{
    CarController& car = _carFactory->CreatePlayer(Root());
    // Done before the binder sees the car, so the car already knows this manager by then.
    car.Construct(this);
    _playerCar = Engine::MakeHandle(&car);
    if (PlayerCarBinder* binder = _binder.Get())
        binder->Bind(car);
}

void WorldManager::CreateDrivers()
{
    // The player counts as a driver, so a track that asks for 0 still gives a solo race of 1.
    _driversNumber = std::max(_track->Options().DriversNumber(), 1);
    _finishedPlayers.clear();
    const ScoreManager* score = _score.Get();
    // The keeper's difficulty and bonus-track flag are read at this moment, so both have to be set
    // before the cars are made. Without a keeper they are 0 and false.
    _driversFactory->CreateDrivers(*_track, score ? score->GlobalDifficulty() : 0.0f,
        score ? score->IsPlatformBonusTrack() : false, *_playerCar.Get());
    _rivals = _driversFactory->Rivals();
    _driversProgress = _driversFactory->DriversProgress();
}

void WorldManager::Teardown()
{
    // The routines hold a raw pointer to this manager and read _startPlan and _rivals, so they
    // have to stop before those are cleared below.
    _raceRoutines.StopAll();
    // A finish slow motion still under way ends with its race.
    if (auto* fx = GetObject()->GetComponent<FxController>())
        fx->StopSlowMotion();
    _isUpdate = false;
    _onlineRace = false;
    _raceStarted = false;
    _raceEnded = false;
    _startPlan.reset();
    if (_track) {
        if (Engine::Object* container = _track->Container())
            GetWorld().Destroy(container);
        _track.reset();
    }
    if (CarController* car = _playerCar.Get())
        GetWorld().Destroy(car->GetObject());
    _playerCar.Reset();
    if (_driversFactory)
        _driversFactory->Reset();
    // These lists hold raw pointers taken from the drivers factory, so they are emptied together
    // with its Reset.
    _rivals.clear();
    _driversProgress.clear();
    _finishedPlayers.clear();
    _rivalsStartedAhead.clear();
    _driversNumber = 0;
}

// Works once per built race and needs a player car. The countdown argument matters for a solo
// offline race alone, since all others count down anyway. A revive leaves out the camera blend and
// any start schedule of the race mode.
void WorldManager::StartRace(bool revive, bool countdown)
{
    CarController* car = _playerCar.Get();
    if (!car || _raceStarted)
        return;
    // Set before the event, so a handler that calls StartRace again gets no second start.
    _raceStarted = true;
    RaceStarted.Invoke();
    if (_raceModes && _raceModes->Current().Rules().ProgressionReported && _analytics)
        _analytics->LevelStarted();
    if (_hooks.enterRaceHud)
        _hooks.enterRaceHud();
    car->StartEngine();

    if (!_onlineRace && _driversNumber <= 1 && !countdown) {
        car->StartRace();
        if (_hooks.toRaceCamera)
            _hooks.toRaceCamera(SoloCameraBlend);
        _isUpdate = true;
        return;
    }

    // One above the first number shown, because CountdownTick lowers the count before it shows it.
    _raceTimerCount = CodeBase::Race::RaceStartPlan::FirstCount + 1;
    for (RivalBrain* rival : _rivals)
        rival->DisplayCar();
    if (!revive && _hooks.toRaceCamera)
        _hooks.toRaceCamera(CountdownCameraBlend);
    const CodeBase::Race::TogetherStart together;
    // Points at the local plan maker or at the mode's own; it is used within this call alone, and
    // what lasts is the plan in _startPlan.
    const CodeBase::Race::IRaceStartSchedule* schedule = &together;
    if (!revive && _raceModes && _raceModes->Current().Rules().StartSchedule)
        schedule = _raceModes->Current().Rules().StartSchedule.get();
    _startPlan = schedule->PlanFor(static_cast<int>(_rivals.size()), RivalsShownDelay);

    _rivalsStartedAhead.clear();
    for (std::size_t i = 0; i < _rivals.size(); ++i) {
        const int index = static_cast<int>(i);
        if (!_startPlan->StartsAhead(index))
            continue;
        // Noted so that ReleaseCarsAtPlayerStart does not start this rival a second time.
        _rivalsStartedAhead.insert(index);
        _raceRoutines.Start(StartRivalAfter(this, index, _startPlan->RivalStart(index)));
    }
    _raceRoutines.Start(CountdownTick(this));
}

// Starts one rival after its own delay. It carries an index and not a pointer, and checks it again
// after waiting, because the list may have shrunk meanwhile. The wait also ends for an index out
// of range, which would otherwise keep it going for good.
Engine::Routine WorldManager::StartRivalAfter(WorldManager* self, int rivalIndex, float seconds)
{
    co_await Engine::WaitForSeconds(seconds);
    // Rivals are not released before they are shown on the grid.
    co_await Engine::WaitUntil([self, rivalIndex] {
        const auto& rivals = self->_rivals;
        return rivalIndex >= static_cast<int>(rivals.size()) || rivals[rivalIndex]->IsModelShown();
    });
    if (rivalIndex >= static_cast<int>(self->_rivals.size()))
        co_return;
    self->_rivals[static_cast<std::size_t>(rivalIndex)]->StartRace();
    self->_isUpdate = true;
}

Engine::Routine WorldManager::CountdownTick(WorldManager* self)
{
    // Each tick is due at the sum of the delays so far, counted from the
    // countdown's start, so a late frame never delays the ticks after it.
    const double start = self->GetTime().time;
    double due = 0.0;
    while (true) {
        due += self->_startPlan->DelayBefore(self->_raceTimerCount - 1);
        // With ticks of 0.8 s the first two are due at 0.8 and 1.6. If the first comes late, at
        // 0.85, the next wait is 1.6 - 0.85 = 0.75 s. A tick already overdue waits 0.
        const double wait = due - (self->GetTime().time - start);
        co_await Engine::WaitForSeconds(static_cast<float>(std::max(wait, 0.0)));
        --self->_raceTimerCount;
        const int count = self->_raceTimerCount;
        if (self->_hooks.updateRaceTimer) {
            // Zero shows the go text, a positive count its number, and the last tick, at -1, an
            // empty text.
            const std::string text = count == 0 ? (self->_localization ? self->_localization->Translate("race.go")
                                                                        : std::string("race.go"))
                                                : (count > 0 ? std::to_string(count) : std::string());
            self->_hooks.updateRaceTimer(count, text);
        }
        if (count < 0) {
            self->CountdownFinished.Invoke();
            co_return;
        }
        // The countdown goes on after the release: with a player start count of 2 it still shows 1
        // and 0 while the cars are under way.
        if (count == self->_startPlan->PlayerStartCount())
            self->ReleaseCarsAtPlayerStart();
    }
}

void WorldManager::ReleaseCarsAtPlayerStart()
{
    // EndGame does not stop the countdown, so a race lost before this tick must not set cars off
    // or turn the standings back on.
    if (_raceEnded)
        return;
    if (CarController* car = _playerCar.Get())
        car->StartRace();
    for (std::size_t i = 0; i < _rivals.size(); ++i) {
        if (!_rivalsStartedAhead.contains(static_cast<int>(i)))
            _rivals[i]->StartRace();
    }
    _isUpdate = true;
}

void WorldManager::FixedUpdate()
{
    if (_isUpdate && IsMultiplayerRace())
        UpdateStandings();
}

void WorldManager::UpdateStandings()
{
    // The sort is stable, so drivers with equal progress keep their order and do not swap places
    // from step to step. The test for below zero makes the three-way result a strict order, as the
    // sort requires.
    std::stable_sort(_driversProgress.begin(), _driversProgress.end(),
        [](const DriverProgress* a, const DriverProgress* b) { return DriverProgress::SortByPercent(*a, *b) < 0; });
    const CarController* car = _playerCar.Get();
    const auto* playerRecord = car ? car->RaceData() : nullptr;
    const float playerShare = playerRecord ? playerRecord->TrackPercent() : 0.0f;
    for (std::size_t p = 0; p < _driversProgress.size(); ++p) {
        _driversProgress[p]->UpdatePlace(static_cast<int>(p) + 1);
        // Here p merely walks through the rivals; it is not the place of rival p. They all get the
        // same player share, so the order does not matter.
        if (p < _rivals.size())
            _rivals[p]->UpdatePlayerRaceData(playerShare);
    }
}

// Returns one entry per driver in finishing order, filled up with nulls: 3 records in a race of 4
// give a table with a null at the end, which callers have to expect. It also reorders the shared
// list, which UpdateStandings sorts again when it next runs.
std::vector<DriverProgress*> WorldManager::GetPlayersData()
{
    std::stable_sort(_driversProgress.begin(), _driversProgress.end(),
        [](const DriverProgress* a, const DriverProgress* b) { return DriverProgress::SortByFinishPlace(*a, *b) < 0; });
    std::vector<DriverProgress*> table(_driversProgress.begin(), _driversProgress.end());
    table.resize(static_cast<std::size_t>(std::max(_driversNumber, 0)), nullptr);
    return table;
}

// Id 0 is the player and id n is the rival at index n - 1. Places follow the order of the calls:
// if rivals 2 and 1 arrive first, they get places 1 and 2, and the player comes third and loses.
// Once the race has ended, later arrivals are ignored and get no place here.
void WorldManager::OnFinish(int id)
{
    if (_raceEnded || !_raceStarted)
        return;
    const bool multiplayer = IsMultiplayerRace();
    if (multiplayer) {
        _finishedPlayers.push_back(id);
        const int place = static_cast<int>(_finishedPlayers.size());
        if (id != 0) {
            if (id >= 1 && id <= static_cast<int>(_rivals.size()))
                if (DriverProgress* record = _rivals[static_cast<std::size_t>(id - 1)]->RaceData())
                    record->SetFinishPlace(place);
            return;
        }
        if (CarController* car = _playerCar.Get())
            if (auto* record = car->GetObject()->GetComponent<DriverProgress>())
                record->SetFinishPlace(place);
    } else if (id != 0) {
        return;
    }

    _gameProgress->SetFinished(true);
    Fx().FinishSlowMotion();
    if (_hooks.finishSlowMotion)
        _hooks.finishSlowMotion();
    if (_hooks.stopFinishInput)
        _hooks.stopFinishInput();
    if (_hooks.hideRaceHud)
        _hooks.hideRaceHud();
    if (_hooks.toFinishCamera && _track) {
        const CarController* car = _playerCar.Get();
        _hooks.toFinishCamera(_track->FinishPosition() + Engine::Vector3(0.0f, 0.0f, FinishCameraAhead),
            car ? car->GetCarDestination() : _track->FinishPosition());
    }
    // A solo race adds nothing to the list, so its place is 0.
    const int place = static_cast<int>(_finishedPlayers.size());
    if (ScoreManager* score = _score.Get())
        score->FinishPlace = place;
    // Reaching the finish alone counts as a win, whatever the place says.
    if (!multiplayer) {
        EndGame(true, FinishEndDelay);
        return;
    }
    EndGame(place == 1, FinishEndDelay);
    if (place == 1 && _hooks.showVictory)
        _hooks.showVictory(_localization ? _localization->Translate("race.victory") : std::string("race.victory"));
}

void WorldManager::OnLose(int id)
{
    // A rival's loss does not end the race; ids of 0 or less stand for the player.
    if (id > 0 || _raceEnded || !_raceStarted)
        return;
    if (_hooks.hideRaceHud)
        _hooks.hideRaceHud();
    EndGame(false, FallEndDelay);
}

void WorldManager::EndGame(bool isWin, float delay)
{
    // Set before the events, so that a finish or loss reported by a handler is ignored and the
    // race cannot end twice.
    _raceEnded = true;
    GameEnded.Invoke();
    if (isWin)
        GameWon.Invoke();
    // Written after both events, so their handlers cannot rely on IsWin yet.
    if (ScoreManager* score = _score.Get())
        score->IsWin = isWin;
    _isUpdate = false;
    // Runs among the race routines, so a Teardown during the delay cancels the game-over call of
    // the old race.
    _raceRoutines.Start(EnterGameOverAfter(this, isWin, delay));
}

Engine::Routine WorldManager::EnterGameOverAfter(WorldManager* self, bool won, float delay)
{
    co_await Engine::WaitForSeconds(delay);
    if (self->_enterGameOver)
        self->_enterGameOver(won);
}
