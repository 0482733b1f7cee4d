#include "race/WorldManager.h"

#include <stdexcept>
#include <string>

#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "platform/IAnalyticsService.h"
#include "core/IGameProgressService.h"
#include "race/IRaceModeService.h"
#include "cars/IScoreProcessor.h"
#include "track/ITrackFactory.h"
#include "track/LocationEnvironment.h"
#include "track/RaceTrack.h"

void WorldManager::Construct(CodeBase::Data::PlayerProgress& playerProgress,
    CodeBase::Race::IGameProgressService& gameProgress, CodeBase::Infrastructure::States::IGameStateMachine&,
    CodeBase::Platform::IAnalyticsService& analytics, CodeBase::Race::IScoreProcessor& scoreProcessor,
    CodeBase::Logic::Track::ITrackFactory* trackFactory, CodeBase::Race::IPlayerStatsService&,
    CodeBase::Race::IRaceModeService& raceModes, CodeBase::Services::Localization::ILocalizationService&)
{
    _playerProgress = &playerProgress;
    _gameProgress = &gameProgress;
    _analytics = &analytics;
    _scoreProcessor = &scoreProcessor;
    _trackFactory = trackFactory;
    _raceModes = &raceModes;
}

Engine::Object* WorldManager::Root() const
{
    Engine::Object* root = _root.Get();
    return root ? root : GetObject();
}

void WorldManager::Initialize()
{
    if (!_playerProgress)
        throw std::logic_error("WorldManager::Initialize before Construct");
    Teardown();
    const auto& location = _playerProgress->Location;
    const std::string name
        = "Race " + std::string(CodeBase::Data::ToString(location.Current)) + " " + std::to_string(location.Level());
    Engine::Object* race = GetWorld().CreateObject(name, Root());
    _race = race->GetHandle();
    if (_trackFactory) {
        try {
            const CodeBase::Logic::Track::RaceTrack track = _trackFactory->CreateTrack();
            _track = track.ContainerHandle();
            // The location's scenery stays from race to race and follows each new track.
            auto* scenery = GetObject()->GetComponent<CodeBase::Logic::Track::LocationEnvironment>();
            if (!scenery) {
                scenery = &GetObject()->AddComponent<CodeBase::Logic::Track::LocationEnvironment>();
                scenery->SetDependencies(*_trackFactory);
            }
            scenery->Initialize(track, _trackFactory->LocationFor(location.Current), location.Level(), {});
        } catch (const std::exception& error) {
            // A track that cannot be built leaves an empty race rather than
            // no game at all.
            Engine::Log::Error("Race", std::string("The race track could not be built: ") + error.what());
        }
    }
    _scoreProcessor->SetOpponents(0);
    WorldInitialized.Invoke();
}

void WorldManager::Teardown()
{
    _routines.StopAll();
    _raceRunning = false;
    if (Engine::Object* track = _track.Get())
        GetWorld().Destroy(track);
    if (Engine::Object* race = _race.Get())
        GetWorld().Destroy(race);
    _track.Reset();
    _race.Reset();
}

void WorldManager::StartRace(bool, bool)
{
    if (!_race)
        return;
    RaceStarted.Invoke();
    _raceRunning = true;
    if (_raceModes && _raceModes->Current().Rules().ProgressionReported && _analytics)
        _analytics->LevelStarted();
}

void WorldManager::OnFinish(int id)
{
    if (id != 0 || !_raceRunning)
        return;
    _gameProgress->SetFinished(true);
    EndRace(true, FinishEndDelay);
}

void WorldManager::OnLose(int id)
{
    if (id > 0 || !_raceRunning)
        return;
    EndRace(false, FallEndDelay);
}

void WorldManager::EndRace(bool won, float delay)
{
    _raceRunning = false;
    GameEnded.Invoke();
    if (won)
        GameWon.Invoke();
    _routines.Start(EnterGameOverAfter(this, won, delay));
}

Engine::Routine WorldManager::EnterGameOverAfter(WorldManager* self, bool won, float delay)
{
    co_await Engine::WaitForSeconds(delay);
    if (self->_enterGameOver)
        self->_enterGameOver(won);
}
