/*
 * Runs one online race on this client, from joining a room to the results screen. StartMatch asks
 * the network for a room; its answer builds the track, subscribes to the session and spawns the
 * local car. Session events then turn network objects into cars kept in _cars by object id, and
 * into one race state whose own events drive countdown, start, bots and time-up. The Frames
 * routine polls beside those events for late binding, grid placement, live places and the moment
 * results are due. Callbacks and routines can outlast a match, so _matchRunning, _ended and
 * _resultsShown decide whether they still act, and EndMatch tears everything down before the next
 * match.
 */
#include "online/OnlineRaceWorld.h"

#include <algorithm>
#include <cmath>

#include "cars/CarController.h"
#include "cars/CarRaceFlow.h"
#include "cars/CarSetup.h"
#include "cars/EliminationOutcomes.h"
#include "cars/IScoreProcessor.h"
#include "cars/OpponentElimination.h"
#include "core/IGameProgressService.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/NicknameBase.h"
#include "core/PlayerProgress.h"
#include "core/SceneLoader.h"
#include "core/UserGameData.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "online/CarNetworkAdapter.h"
#include "online/INetworkService.h"
#include "online/IOnlineLobbyView.h"
#include "online/NetworkTemplates.h"
#include "online/OnlineRaceState.h"
#include "platform/IOnlineAnalytics.h"
#include "race/CameraManager.h"
#include "race/CarFactory.h"
#include "race/DriverProgress.h"
#include "race/RivalBrain.h"
#include "race/ScoreManager.h"
#include "race/WorldManager.h"
#include "sdk/rooms/RoomClient.h"
#include "track/RaceTrack.h"
#include "track/TrackStartPosition.h"

namespace CodeBase::Online {

using namespace Sdk::Rooms;
using Cars::Core::CarController;

namespace {

// A bot that is knocked out leaves the race on every client.
class BotEliminationOutcome final : public Cars::Core::IEliminationOutcome {
public:
    explicit BotEliminationOutcome(Engine::Handle<CarNetworkAdapter> adapter)
        : _adapter(std::move(adapter))
    {
    }
    // The local car and its race record are changed first, then the adapter is told. A null
    // record, or one of another type, makes the cast yield null and only skips the record part.
    void Apply(CarController& car, Cars::Core::IDriverProgress* raceData) override
    {
        car.Deactivate();
        if (auto* record = dynamic_cast<Race::DriverProgress*>(raceData)) {
            record->MarkAsEliminated();
            record->SetFinishPlace(Race::DriverProgress::EliminatedPlace);
        }
        if (CarNetworkAdapter* adapter = _adapter.Get())
            adapter->MarkOutOfRace();
    }

private:
    // A handle, because the car may be destroyed while this outcome is still held; Get is checked
    // at each use.
    Engine::Handle<CarNetworkAdapter> _adapter;
};

// The direction becomes a rotation here, and the values are laid out as position x, y, z, then
// quaternion x, y, z, w. OnSpawned reads them back from the network object in the same order.
Pose PoseOf(const Data::CarPosition& position)
{
    const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(position.Direction);
    return {position.WorldPosition.x, position.WorldPosition.y, position.WorldPosition.z, rotation.x, rotation.y, rotation.z,
        rotation.w};
}

} // namespace

// Only stores its collaborators; no room is joined and no car exists until StartMatch.
OnlineRaceWorld::OnlineRaceWorld(INetworkService& network, Platform::IOnlineAnalytics& analytics,
    Race::IGameProgressService& gameProgress, Services::PersistentProgress::IPersistentProgressService& progress,
    const StaticData::OnlineConfig& config, Race::IPlayerStatsService& playerStats,
    const Services::StaticData::IStaticDataService& staticData, Race::IScoreProcessor& scoreProcessor,
    Engine::World& world, Engine::Random& random, OnlineRaceScene scene)
    : _network(network)
    , _analytics(analytics)
    , _gameProgress(gameProgress)
    , _progress(progress)
    , _config(config)
    , _playerStats(playerStats)
    , _staticData(staticData)
    , _scoreProcessor(scoreProcessor)
    , _world(world)
    , _random(random)
    , _scene(std::move(scene))
    , _routines(world)
{
}

// The routines and the session lambdas hold a raw pointer to this object, so they are stopped here
// before its members go away.
OnlineRaceWorld::~OnlineRaceWorld()
{
    _routines.StopAll();
    _sessionEvents.Clear();
}

// Gives null both for an id that was never registered and for one whose adapter has since been
// destroyed, so callers need a single check.
CarNetworkAdapter* OnlineRaceWorld::AdapterOf(ObjectId id) const
{
    const auto found = _cars.find(id);
    return found == _cars.end() ? nullptr : found->second.Get();
}

CarNetworkAdapter* OnlineRaceWorld::LocalAdapter() const
{
    return AdapterOf(_localCar);
}

// Goes by who spawned the car, not by who has authority over it now. A car handed to another
// client after its driver left is therefore still found under the original player.
ObjectId OnlineRaceWorld::PlayerCarOf(PlayerNumber player) const
{
    const RoomClient* session = _network.Runner();
    if (!session)
        return NoObject;
    for (ObjectId id : session->ObjectIds()) {
        const NetworkObject* object = session->Find(id);
        if (object && object->templateId == NetworkTemplates::PlayerCar && object->spawnedBy == player)
            return id;
    }
    return NoObject;
}

// Created on first use and reused while its handle is live. EndMatch destroys this root and resets
// the handle, so the next match gets a fresh one.
Engine::Object* OnlineRaceWorld::CarsRoot()
{
    if (Engine::Object* root = _carsRoot.Get())
        return root;
    WorldManager* world = World();
    Engine::Object* parent = world ? world->Root() : nullptr;
    Engine::Object* root = _world.CreateObject("OnlineCars", parent);
    _carsRoot = Engine::MakeHandle(root);
    return root;
}

void OnlineRaceWorld::StartMatch()
{
    // Clears the previous match's routines and subscriptions before the flags below are reset, so
    // nothing left from it can act on the new state.
    EndMatch();
    _localPlace = 0;
    _localSlot = 0;
    _localCar = NoObject;
    _ended = false;
    _finished = false;
    _timeUp = false;
    _resultsShown = false;
    _standingsFinal = false;
    _localPlaced = false;
    _localSpawnRequested = false;
    _raceStateRequested = false;
    _raceStartedHere = false;
    _bindElapsed = 0.0;
    _finishWait = 0.0;
    _bots.clear();
    _standings.clear();
    // A steady clock keeps the join time reported in OnMatchStarted correct even if the system
    // time is changed meanwhile.
    _matchStart = std::chrono::steady_clock::now();
    // Must be set before the network call, since OnMatchStarted ignores an answer that arrives
    // while no match is running.
    _matchRunning = true;
    _network.StartMatch([this](bool ok) { OnMatchStarted(ok); });
}

// The order matters: the track comes before any car, because start positions are read from it, and
// the car factory comes before the session subscription, because OnSpawned uses it without a
// check. Each failure on the way ends in BackToMenu.
void OnlineRaceWorld::OnMatchStarted(bool ok)
{
    if (!_matchRunning)
        return;
    if (!ok) {
        BackToMenu("StartMatch failed.");
        return;
    }
    const auto seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - _matchStart).count();
    _analytics.MatchJoined(seconds);
    _disconnected = _network.Disconnected.Subscribe([this] { OnDisconnected(); });

    WorldManager* world = World();
    const auto profile = _network.RoomProfile();
    if (!world || !profile) {
        BackToMenu("No race world to build the room's track in.");
        return;
    }
    // A failed build can show itself in two ways, as an exception or as a world without a track,
    // and both are handled.
    try {
        world->BuildTrack(*profile);
    } catch (const std::exception& error) {
        BackToMenu(std::string("The room's track could not be built: ") + error.what());
        return;
    }
    if (!world->Track()) {
        BackToMenu("The room's track could not be built.");
        return;
    }
    // Kept from one match to the next. The score manager is passed as a lookup, not a pointer, so
    // each use asks the scene for the current one.
    if (!_carFactory) {
        _carFactory = std::make_unique<Race::CarFactory>(
            _world, _random, _scoreProcessor, [this] { return _scene.score ? _scene.score() : nullptr; },
            _gameProgress, _playerStats);
    }

    // The lobby view.
    if (IOnlineLobbyView* lobby = _scene.lobby ? _scene.lobby() : nullptr) {
        _lobbyStartNow = lobby->StartNowRequested.Subscribe([this] { StartRaceNow(); });
        lobby->ShowWaiting();
        if (CameraManager* camera = _scene.camera ? _scene.camera() : nullptr)
            camera->ToLobbyVcam();
    }

    SubscribeSession();
    // Objects already in the room before the subscription would raise no event here, so they are
    // replayed by hand. OnSpawned ignores cars it already knows, so an overlap with a real event
    // does no harm.
    if (RoomClient* session = _network.Runner()) {
        for (ObjectId id : session->ObjectIds())
            OnSpawned(id);
    }
    // The local player may not be in the room's list yet; then its own PlayerJoined event triggers
    // the spawn. _localSpawnRequested keeps a repeated event from spawning a second car.
    if (_network.HasLocalPlayer()) {
        SpawnLocalPlayer();
    } else {
        _matchEvents += _network.PlayerJoined.Subscribe([this](PlayerNumber player) {
            if (player == _network.LocalPlayer() && !_localSpawnRequested)
                SpawnLocalPlayer();
        });
    }
    _routines.Start(Frames(this));
}

// Clears the old subscriptions first, so a repeated call cannot deliver an event twice. Does
// nothing more when there is no session.
void OnlineRaceWorld::SubscribeSession()
{
    _sessionEvents.Clear();
    RoomClient* session = _network.Runner();
    if (!session)
        return;
    _sessionEvents += session->OnSpawned.Subscribe([this](ObjectId id) { OnSpawned(id); });
    _sessionEvents += session->OnDespawned.Subscribe([this](ObjectId id) { OnDespawned(id); });
    _sessionEvents += session->OnAuthorityChanged.Subscribe(
        [this](ObjectId id, PlayerNumber, PlayerNumber) { OnAuthorityChanged(id); });
    // Calls are routed by the object they name; one for an object without a live car here is
    // dropped.
    _sessionEvents += session->OnRpc.Subscribe([this](const RpcCall& call) {
        if (CarNetworkAdapter* adapter = AdapterOf(call.object))
            adapter->OnRpc(call);
    });
    _sessionEvents += session->OnTick.Subscribe([this](Tick tick) {
        if (_raceState)
            _raceState->Tick(tick);
    });
}

// Meant to be called repeatedly for the same id: session events, the replay in OnMatchStarted,
// SetupRaceState and the polling in Frames all come here. Known cars return at once, repeated race
// states are sorted out in BindRaceState, and other templates are ignored.
void OnlineRaceWorld::OnSpawned(ObjectId id)
{
    RoomClient* session = _network.Runner();
    const NetworkObject* object = session ? session->Find(id) : nullptr;
    if (!object || _cars.count(id))
        return;
    if (object->templateId == NetworkTemplates::RaceState) {
        BindRaceState(id);
        return;
    }
    if (object->templateId != NetworkTemplates::PlayerCar && object->templateId != NetworkTemplates::OpponentCar)
        return;
    // All three conditions are needed: a bot has another template, another player's car has
    // another spawner, and without authority this client may not drive the car.
    const bool ownPlayerCar = object->templateId == NetworkTemplates::PlayerCar
        && object->spawnedBy == session->LocalPlayer() && session->HasStateAuthority(id);
    // Cars of others are built as computer drivers' cars, so whoever later
    // inherits one can drive it as a bot; a proxy's brain stays off.
    CarController* car = nullptr;
    Engine::Object* root = CarsRoot();
    if (ownPlayerCar) {
        car = &_carFactory->CreatePlayer(root);
        // SetupLocalPlayer looks this component up to attach the losing outcome and skips that
        // when it is missing, so it is added if the factory did not supply it.
        if (!car->GetComponent<Cars::Core::OpponentElimination>())
            car->GetObject()->AddComponent<Cars::Core::OpponentElimination>();
    } else {
        car = _carFactory->CreateOpponent(root).GetComponent<CarController>();
        if (auto* brain = car->GetComponent<Race::RivalBrain>())
            brain->SetEnabled(false);
    }
    car->Construct(this);
    // The car takes its networked pose before the adapter is bound, so it first stands where the
    // room says it is.
    car->GetObject()->GetTransform().SetPositionAndRotation(
        {object->pose.px, object->pose.py, object->pose.pz},
        Engine::Quaternion{object->pose.rx, object->pose.ry, object->pose.rz, object->pose.rw});
    auto& adapter = car->GetObject()->AddComponent<CarNetworkAdapter>();
    const auto& staticData = _staticData;
    // The first callback lets the adapter test a received look against this client's static data,
    // where an unknown model is refused. The second tells whether the track exists at the time of
    // asking.
    adapter.Bind(
        *session, id,
        [&staticData](const Data::RemoteCarData& look) {
            const auto* model = staticData.ForCarModel(look.ModelId());
            return model && look.BodyId() <= static_cast<int>(model->BodyKits.size());
        },
        [this] { return World() && World()->Track(); });
    // From here on a repeated OnSpawned for this id does nothing, and events and calls for it can
    // be routed.
    _cars[id] = Engine::MakeHandle(&adapter);
}

// _bots holds raw pointers, so the brain has to leave that list before its object is destroyed;
// otherwise OnRaceStarted or OnLose would follow a dangling pointer. _racers holds handles and
// needs no such step.
void OnlineRaceWorld::OnDespawned(ObjectId id)
{
    const auto found = _cars.find(id);
    if (found == _cars.end())
        return;
    if (CarNetworkAdapter* adapter = found->second.Get()) {
        if (auto* brain = adapter->GetComponent<Race::RivalBrain>())
            _bots.erase(std::remove(_bots.begin(), _bots.end(), brain), _bots.end());
        _world.Destroy(adapter->GetObject());
    }
    _cars.erase(found);
}

// The race state is tested first because it is not in _cars. For a car, the adapter is informed
// before its authority is read, and a negative slot means the race state does not list the car.
void OnlineRaceWorld::OnAuthorityChanged(ObjectId id)
{
    if (_raceState && id == _raceState->Object()) {
        _raceState->OnAuthorityChanged();
        return;
    }
    CarNetworkAdapter* adapter = AdapterOf(id);
    if (!adapter)
        return;
    adapter->OnAuthorityChanged();
    // A departed client's car (the room hands it to this client) races on
    // as a bot; before the race state exists there is no slot to drive for.
    if (adapter->HasAuthority() && id != _localCar && _raceState && _raceState->SlotOf(id) >= 0)
        SetupBot(*adapter, _raceState->SlotOf(id), true);
}

// The first race state seen wins and stays until EndMatch. The same id coming in again from a scan
// changes nothing, and a second one is despawned only by the client that has authority over it.
void OnlineRaceWorld::BindRaceState(ObjectId id)
{
    if (_raceState) {
        // Only one race state may decide the race: a second one (spawned by
        // a new master while the old master's was still on its way) goes.
        if (id != _raceState->Object() && _network.Runner() && _network.Runner()->HasStateAuthority(id))
            _network.Runner()->Despawn(id);
        return;
    }
    RoomClient* session = _network.Runner();
    if (!session)
        return;
    // The race state asks for cars and finish ticks through these lookups, so it sees the present
    // state of _cars. A car without a live adapter reports tick 0, which FinalStandings also
    // treats as not finished.
    _raceState = std::make_unique<OnlineRaceState>(*session, id,
        OnlineRaceState::Roster{[this](PlayerNumber player) { return PlayerCarOf(player); },
            [this](ObjectId car) {
                CarNetworkAdapter* adapter = AdapterOf(car);
                return adapter ? adapter->FinishTick() : 0;
            }});
    // A client that arrives after the countdown has begun cannot join in, unless it holds
    // authority over the race state. The state is dropped before leaving and before any handler is
    // attached to it.
    if (_raceState->CountdownStarted() && !_raceState->HasAuthority()) {
        _raceState.reset();
        _analytics.Failed(RaceInProgressReason);
        BackToMenu("Joined a room where the race had already started.");
        return;
    }
    _raceState->localCarRacing = [this] {
        CarNetworkAdapter* local = LocalAdapter();
        return local && !local->IsRaceOver();
    };
    // These subscriptions belong to the match, and EndMatch clears them before it releases the
    // race state they listen to.
    _matchEvents += _raceState->MasterChanged.Subscribe([this] { OnMasterChanged(); });
    _matchEvents += _raceState->CountdownBegun.Subscribe([this] { OnCountdownBegun(); });
    _matchEvents += _raceState->CountdownShown.Subscribe([this](int count) {
        if (_scene.updateRaceTimer)
            _scene.updateRaceTimer(count);
    });
    _matchEvents += _raceState->RaceStarted.Subscribe([this] { OnRaceStarted(); });
    _matchEvents += _raceState->SecondsLeftShown.Subscribe([this](int seconds) {
        if (_scene.showRaceCountdown)
            _scene.showRaceCountdown(seconds);
    });
    _matchEvents += _raceState->RaceTimeUp.Subscribe([this] { OnRaceTimeUp(); });
    _matchEvents += _raceState->BotsNeeded.Subscribe([this](int count) { OnBotsNeeded(count); });
}

void OnlineRaceWorld::SpawnLocalPlayer()
{
    // Set before the track check and the request, so a PlayerJoined event arriving in between does
    // not start a second spawn.
    _localSpawnRequested = true;
    WorldManager* world = World();
    if (!world || !world->Track())
        return;
    // The slot is the player's position in the room's list, at most 3, and 0 if not listed. The
    // third player gets slot 2; a sixth, at index 5, is held at 3. It is provisional, as Frames
    // later moves the car to the slot the race state gives it.
    const auto players = _network.Players();
    const auto rank = std::find(players.begin(), players.end(), _network.LocalPlayer());
    const int slot = rank == players.end() ? 0 : static_cast<int>(std::min<std::ptrdiff_t>(rank - players.begin(), 3));
    // OnFinish and OnLose compare the id they receive with this value, so it must equal the Id
    // that BuildSetup puts into the local car's setup; the callback below captures the same slot
    // for that reason.
    _localSlot = slot;
    const Pose pose = PoseOf(world->Track()->StartPosition().For(slot, 0));
    const Data::RemoteCarData look = Data::RemoteCarData::From(_progress.Progress().GetCurrentCarData());
    const std::string name
        = "<sprite=" + std::to_string(Data::UserGameData::UserFlag) + ">|" + Data::UserGameData::UserName;
    const bool sent = _network.SpawnPlayerCar(pose, look, name, [this, slot](ObjectId id) {
        if (!_matchRunning)
            return;
        // OnSpawned must have built the car by the time this answer comes; a valid id without an
        // adapter is treated as a failed spawn.
        CarNetworkAdapter* adapter = AdapterOf(id);
        if (id == NoObject || !adapter) {
            BackToMenu("SpawnPlayerCar failed.");
            return;
        }
        _localCar = id;
        SetupLocalPlayer(*adapter, slot);
        // The master creates the race state only once its own car is set up, and only if none has
        // been bound yet.
        if (_network.IsMasterClient() && !_raceState)
            SpawnRaceStateOnce();
    });
    if (!sent)
        BackToMenu("SpawnPlayerCar failed.");
}

// Called after the local spawn and again from Frames, so the flag is set before sending. It stays
// set when the spawn fails, which means one attempt per client and match; StartMatch clears it.
void OnlineRaceWorld::SpawnRaceStateOnce()
{
    if (_raceStateRequested)
        return;
    _raceStateRequested = true;
    const bool sent = _network.SpawnRaceState([this](ObjectId raceState) {
        if (raceState == NoObject)
            Engine::Log::Error("Online", "[Online] SpawnRaceState failed.");
        else
            SetupRaceState();
    });
    if (!sent)
        Engine::Log::Error("Online", "[Online] SpawnRaceState failed.");
}

// Reads the world and its track without a check, so it may be called only after the track is
// built. The slot becomes the setup's Id, by which OnLose later recognises a bot.
Cars::Core::CarSetup OnlineRaceWorld::BuildSetup(int slot) const
{
    Cars::Core::CarSetup setup;
    const Logic::Track::RaceTrack& track = *World()->Track();
    setup.Id = slot;
    setup.Position = track.StartPosition().For(slot, 0);
    setup.TrackProgress = track.SharedPath();
    setup.MaxSpeedBoost = track.Options().MaxSpeedBoost();
    // The arguments are the same constants for every slot, so nothing about an individual car
    // enters this speed.
    setup.MaxCarSpeed = Cars::Core::CarSetup::ComputeMaxCarSpeed(nullptr, false, 0.0f, false);
    setup.FinishPosition = track.FinishPosition();
    setup.IsBonusTrack = track.Options().IsBonus();
    setup.IsPlatformBonusTrack = false;
    setup.RemoteImpactDamping = _config.RemoteImpactDamping;
    setup.Random = &_random;
    return setup;
}

// The knock-out outcome reports back to this object with the slot as id. BindPlayer comes last and
// hands a fully set up car to the world, through which countdown, start and finish look it up.
void OnlineRaceWorld::SetupLocalPlayer(CarNetworkAdapter& adapter, int slot)
{
    CarController* car = adapter.Car();
    WorldManager* world = World();
    if (!car || !world)
        return;
    if (auto* elimination = car->GetComponent<Cars::Core::OpponentElimination>())
        elimination->Construct(std::make_shared<Cars::Core::LoseEliminationOutcome>(*this, slot));
    car->SetupPlayer(BuildSetup(slot));
    world->BindPlayer(*car);
}

void OnlineRaceWorld::SetupRaceState()
{
    if (!_raceState) {
        // The spawn's own notification binds it first; this only configures.
        RoomClient* session = _network.Runner();
        if (!session)
            return;
        // If the spawn answer overtakes the spawn event, this scan binds the state through
        // OnSpawned. Binding can still fail to happen, hence the second check before configuring.
        for (ObjectId id : session->ObjectIds())
            OnSpawned(id);
    }
    if (_raceState)
        _raceState->Configure(OnlineRaceOptions::From(_config));
}

void OnlineRaceWorld::OnBotsNeeded(int count)
{
    SpawnNextBot(count);
}

// Spawns bots one after another, each request made from the answer to the one before. The slot is
// the current racer count, which grows only when AddCar has run, so parallel requests would share
// a slot. With two racers listed and two bots needed, the first gets slot 2 and the second slot 3.
// A failed answer still uses up one of the count.
void OnlineRaceWorld::SpawnNextBot(int remaining)
{
    WorldManager* world = World();
    if (remaining <= 0 || !_raceState || !world || !world->Track() || !_matchRunning)
        return;
    const int slot = _raceState->RacerCount();
    // The spawn pose uses grid place 3 for any slot beyond it, while the slot passed on stays
    // unclamped.
    const Pose pose = PoseOf(world->Track()->StartPosition().For(std::min(slot, 3), 0));
    const Data::RemoteCarData look = _scene.randomLook ? _scene.randomLook() : Data::RemoteCarData{};
    const std::string name = Data::NicknameBase::GetName(_random);
    const bool sent = _network.SpawnBotCar(pose, look, name, [this, slot, remaining](ObjectId id) {
        if (!_matchRunning)
            return;
        CarNetworkAdapter* adapter = AdapterOf(id);
        if (id == NoObject || !adapter) {
            Engine::Log::Error("Online", "[Online] SpawnBotCar failed.");
        } else {
            // The bot is made ready before it is entered in the race state, and it must be entered
            // before the next call below, which reads the racer count again.
            SetupBot(*adapter, slot, false);
            if (_raceState)
                _raceState->AddCar(id);
        }
        SpawnNextBot(remaining - 1);
    });
    if (!sent)
        Engine::Log::Error("Online", "[Online] SpawnBotCar failed.");
}

// Serves two cases. With takeOver false it prepares a new bot at its grid place; with takeOver
// true it turns another client's car into a bot where it stands, keeping its look and, in a
// running race, its speed.
void OnlineRaceWorld::SetupBot(CarNetworkAdapter& adapter, int slot, bool takeOver)
{
    CarController* car = adapter.Car();
    auto* brain = adapter.GetComponent<Race::RivalBrain>();
    WorldManager* world = World();
    if (!car || !brain || !world || !world->Track())
        return;
    // Both OnAuthorityChanged and the handlers of OnMasterChanged can ask for the same car. The
    // second request stops here, so the brain is not initialised twice and Finished is not
    // subscribed twice.
    if (std::find(_bots.begin(), _bots.end(), brain) != _bots.end())
        return;
    _bots.push_back(brain);
    if (takeOver)
        Engine::Log::Info("Online",
            "[Online] This client drives the departed car of slot " + std::to_string(slot) + " as a bot");
    // Read before anything below touches the body, so that ResumeAt can give a car taken over in
    // mid-race its speed back.
    auto* body = car->GetComponent<Engine::Rigidbody>();
    const Engine::Vector3 velocity = body ? body->Velocity() : Engine::Vector3::Zero();
    Cars::Core::CarSetup setup = BuildSetup(slot);
    // Remote movement is cut off before the pose is read, and that pose replaces the grid place
    // from BuildSetup. Without this the car would be set up for the start line in the middle of
    // the race.
    if (takeOver) {
        adapter.StopFollowingRemote();
        const Engine::Transform& transform = car->GetObject()->GetTransform();
        setup.Position = {transform.Position(), transform.Forward()};
    }
    // Attaches the bot's outcome, so a knock-out takes this one car out of the race and does not
    // end the match for the local player.
    if (auto* elimination = car->GetComponent<Cars::Core::OpponentElimination>())
        elimination->Construct(std::make_shared<BotEliminationOutcome>(Engine::MakeHandle(&adapter)));
    if (auto* record = adapter.RaceData())
        record->SetPresetName(adapter.PresetName());
    // Undoes the disabling in OnSpawned, now that this client drives the car.
    brain->SetEnabled(true);
    CarController* player = world->PlayerCar();
    brain->Initialize(setup, world->Track()->Options().RivalSlowdownAllowed(), BotDifficulty, player, _random);
    brain->SetTrackPath(world->Track()->SharedPath());
    brain->SetupNavigator(world->Track()->Route());
    const auto look = adapter.CarData();
    // The subscription lasts until EndMatch and may outlive the car, so it holds a handle and not
    // the adapter itself.
    Engine::Handle<CarNetworkAdapter> held = Engine::MakeHandle(&adapter);
    _matchEvents += car->Finished.Subscribe([held] {
        if (CarNetworkAdapter* a = held.Get())
            a->MarkFinished();
    });
    if (takeOver) {
        car->GetObject()->SetActive(true);
        car->RebuildModel(look.value_or(Data::RemoteCarData{}));
        if (auto* record = adapter.RaceData())
            record->OnStartRace(1.0f, true);
        if (auto* b = car->GetComponent<Engine::Rigidbody>())
            b->SetIsKinematic(false);
        // If the race is already under way, the bot must be started here, because OnRaceStarted
        // has gone through _bots before this one was added. Earlier than that, OnRaceStarted
        // starts it with the others.
        if (_raceStartedHere) {
            brain->StartRace();
            car->ResumeAt(velocity);
        }
    } else {
        brain->DisplayCar();
        car->InitCarModel(look);
        if (_raceStartedHere)
            brain->StartRace();
    }
}

// Only readies the scene: the engine runs and the camera leaves the lobby, while the cars are
// released later in OnRaceStarted. Scene hooks are optional, so each is tested first.
void OnlineRaceWorld::OnCountdownBegun()
{
    if (_scene.enterRaceHud)
        _scene.enterRaceHud();
    WorldManager* world = World();
    if (CarController* car = world ? world->PlayerCar() : nullptr)
        car->StartEngine();
    if (CameraManager* camera = _scene.camera ? _scene.camera() : nullptr) {
        camera->HideLobbyVcam();
        camera->ToRaceVcam(3.3f);
    }
}

void OnlineRaceWorld::OnRaceStarted()
{
    // Tells SetupBot to start from now on any bot it prepares, since the loop below reaches only
    // those already in the list.
    _raceStartedHere = true;
    WorldManager* world = World();
    if (CarController* car = world ? world->PlayerCar() : nullptr)
        car->StartRace();
    for (Race::RivalBrain* bot : _bots)
        bot->StartRace();
    if (_scene.raceSoundStart)
        _scene.raceSoundStart();
    // The field is fixed at the start for UpdatePlaces. Handles are stored because a car may
    // despawn during the race.
    _racers.clear();
    for (CarNetworkAdapter* racer : Racers())
        _racers.push_back(Engine::MakeHandle(racer));
    // Bots are the racers who are not players: four racers with two players give 2. If a player's
    // car is missing here the difference could fall below zero, so it is held at 0.
    const int humans = static_cast<int>(_network.Players().size());
    _analytics.RaceStarted(humans, std::max(static_cast<int>(_racers.size()) - humans, 0));
}

// Lists live cars in slot order, skipping slots without one, and appends the local car if the race
// state does not list it. The slot order is what later breaks ties. The pointers are for immediate
// use; OnRaceStarted turns them into handles to keep them.
std::vector<CarNetworkAdapter*> OnlineRaceWorld::Racers() const
{
    std::vector<CarNetworkAdapter*> racers;
    if (_raceState) {
        for (int s = 0; s < _raceState->RacerCount(); ++s) {
            if (CarNetworkAdapter* adapter = AdapterOf(_raceState->CarAt(s)))
                racers.push_back(adapter);
        }
    }
    CarNetworkAdapter* local = LocalAdapter();
    if (local && local->IsAlive() && std::find(racers.begin(), racers.end(), local) == racers.end())
        racers.push_back(local);
    return racers;
}

// Runs each frame from the start until the results. It refreshes the progress of the other cars
// still racing, sorts all records and writes the places back.
void OnlineRaceWorld::UpdatePlaces()
{
    WorldManager* world = World();
    const Logic::Track::RaceTrack* track = world ? world->Track() : nullptr;
    if (!track)
        return;
    std::vector<Race::DriverProgress*> standing;
    CarNetworkAdapter* local = LocalAdapter();
    for (const auto& held : _racers) {
        CarNetworkAdapter* racer = held.Get();
        Race::DriverProgress* record = racer && racer->IsAlive() ? racer->RaceData() : nullptr;
        if (!record)
            continue;
        // A car whose race is over keeps its last progress and still takes part in the sort. The
        // set's insert succeeds only once per record, so OnEndGame is called a single time.
        if (racer->IsRaceOver()) {
            if (_hiddenLabels.insert(record).second)
                record->OnEndGame(); // the label goes with the race
        } else if (racer != local) {
            // The share of the track covered is worked out from the car's present position on the
            // path. The local car's record is left alone here.
            record->SetTrackPercent(
                track->SharedPath()->ProgressionNormalizedAt(racer->GetObject()->GetTransform().Position(), true));
        }
        standing.push_back(record);
    }
    // A stable sort, so cars with equal progress keep the order of _racers and their places do not
    // flicker from frame to frame.
    std::stable_sort(standing.begin(), standing.end(), [](const Race::DriverProgress* a, const Race::DriverProgress* b) {
        return Race::DriverProgress::SortByPercent(*a, *b) < 0;
    });
    for (std::size_t i = 0; i < standing.size(); ++i) {
        // Cars already done are not updated but still count: if the leader has finished, the next
        // car is shown as 2, not 1.
        if (!_hiddenLabels.count(standing[i]))
            standing[i]->UpdatePlace(static_cast<int>(i) + 1);
    }
}

// The test for an empty list is needed because all_of is true for an empty range, which would end
// the race with nobody in it.
bool OnlineRaceWorld::AllRacersDone() const
{
    const auto racers = Racers();
    return !racers.empty()
        && std::all_of(racers.begin(), racers.end(), [](const CarNetworkAdapter* r) { return r->IsRaceOver(); });
}

// Does more than its name says: it also stops the player's input and hides the race HUD. Finish,
// loss, time-up and disconnect all pass through it.
void OnlineRaceWorld::EndRaceSound()
{
    if (_scene.raceSoundEnd)
        _scene.raceSoundEnd();
    if (_scene.stopInput)
        _scene.stopInput();
    if (_scene.hideRaceHud)
        _scene.hideRaceHud();
}

// The id is a slot, and only the local car's counts. _ended lets the first ending win, so a finish
// after a loss or time-up is ignored. _finished makes Frames wait for the others and then show the
// results.
void OnlineRaceWorld::OnFinish(int id)
{
    if (id != _localSlot || _ended)
        return;
    _ended = true;
    _finished = true;
    Engine::Log::Info("Online", "[Online] The local car finished (slot " + std::to_string(id) + ")");
    if (CarNetworkAdapter* local = LocalAdapter())
        local->MarkFinished();
    _gameProgress.SetFinished(true);
    EndRaceSound();
    WorldManager* world = World();
    if (world) {
        world->Fx().FinishSlowMotion();
        CarController* car = world->PlayerCar();
        CameraManager* camera = _scene.camera ? _scene.camera() : nullptr;
        if (camera && car && world->Track())
            camera->ToFinishVCAM(world->Track()->FinishPosition() + Engine::Vector3{0, 0, FinishCameraOffsetZ},
                car->GetCarDestination());
    }
    // Frames adds to this from zero and compares it with FinishScreenDelay, the shortest time
    // before the results appear.
    _finishWait = 0.0;
}

void OnlineRaceWorld::OnLose(int id)
{
    // Another slot can only be a bot driven here: it is marked out of the race and the local match
    // goes on. An id that no bot has is ignored.
    if (id != _localSlot) {
        for (Race::RivalBrain* bot : _bots) {
            if (bot->Id() == id) {
                if (auto* adapter = bot->GetComponent<CarNetworkAdapter>())
                    adapter->MarkOutOfRace();
                break;
            }
        }
        return;
    }
    if (_ended)
        return;
    _ended = true;
    {
        CarNetworkAdapter* local = LocalAdapter();
        const auto p = local ? local->GetObject()->GetTransform().Position() : Engine::Vector3::Zero();
        const auto* elimination = local ? local->GetComponent<Cars::Core::OpponentElimination>() : nullptr;
        Engine::Log::Info("Online",
            "[Online] The local car is out of the race (slot " + std::to_string(id) + ", at "
                + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + ", t="
                + std::to_string(_world.GetTime().time) + (elimination && elimination->IsEliminated() ? ", eliminated" : "") + ")");
    }
    if (CarNetworkAdapter* local = LocalAdapter())
        local->MarkOutOfRace();
    _analytics.RaceLost();
    EndRaceSound();
    // The fail screen waits for a delay. _resultsShown stays false until then, so live places keep
    // updating behind it.
    _routines.Start(LoseAfterDelay(this));
}

Engine::Routine OnlineRaceWorld::LoseAfterDelay(OnlineRaceWorld* self)
{
    co_await Engine::WaitForSeconds(LoseEndDelay);
    // Checked again after the wait, because the match may have ended or a disconnect may have
    // opened the end screen in the meantime.
    if (!self->_matchRunning || self->_resultsShown)
        co_return;
    self->_resultsShown = true;
    if (ScoreManager* score = self->_scene.score ? self->_scene.score() : nullptr)
        score->IsWin = false;
    if (self->_scene.enterGameOver)
        self->_scene.enterGameOver(false);
}

// The flag is set even when the local race is over, because Frames reads it: after a finish it
// brings up the results, after a loss it makes the standings final. A car still driving gets its
// results at once.
void OnlineRaceWorld::OnRaceTimeUp()
{
    _timeUp = true;
    if (_ended)
        return; // the finish wait (or the loss's watch) takes it from here
    _ended = true;
    EndRaceSound();
    ShowResults();
}

// The flag lets the end screen open only once. FinalStandings has to run before the analytics
// call, since it sets _localPlace.
void OnlineRaceWorld::ShowResults()
{
    if (_resultsShown)
        return;
    _resultsShown = true;
    const bool win = FinalStandings();
    _analytics.RaceFinished(_localPlace);
    if (_scene.hideRaceHud)
        _scene.hideRaceHud();
    ResultsShown.Invoke();
    if (_scene.enterGameOver)
        _scene.enterGameOver(win);
}

bool OnlineRaceWorld::FinalStandings()
{
    _standingsFinal = true;
    // Finished cars first, by finish tick; ties and the rest keep slot order.
    std::vector<CarNetworkAdapter*> racers = Racers();
    // Tick 0 means not finished. For slots 0, 1 and 2 with ticks 0, 900 and 850 the order becomes
    // slot 2, slot 1, slot 0. Two unfinished cars compare as equal, and the stable sort leaves
    // them in slot order.
    std::stable_sort(racers.begin(), racers.end(), [](const CarNetworkAdapter* a, const CarNetworkAdapter* b) {
        const std::int32_t fa = a->FinishTick(), fb = b->FinishTick();
        if ((fa > 0) != (fb > 0))
            return fa > 0;
        return fa > 0 && fa < fb;
    });
    std::vector<Race::DriverProgress*> drivers;
    _standings.clear();
    CarNetworkAdapter* local = LocalAdapter();
    for (std::size_t i = 0; i < racers.size(); ++i) {
        if (Race::DriverProgress* record = racers[i]->RaceData()) {
            record->SetFinishPlace(static_cast<int>(i) + 1);
            drivers.push_back(record);
        }
        if (racers[i] == local)
            _localPlace = static_cast<int>(i) + 1;
        // A racer whose name cannot be read is entered as a question mark and not left out, so
        // entry i always belongs to place i + 1.
        const auto name = CarStateBlock::ReadDriverName(racers[i]->IsAlive()
                ? _network.Runner()->Block(racers[i]->Id(), 0)
                : std::span<const std::uint32_t>{});
        _standings.push_back(name ? name->Name : "?");
    }
    if (WorldManager* world = World())
        world->SetOnlineDrivers(drivers);
    // First place alone is not enough. If time runs out with nobody finished, the car in the
    // lowest slot is placed first by order only, and it must not count as a win.
    const bool win = local && local->FinishTick() > 0 && _localPlace == 1;
    if (ScoreManager* score = _scene.score ? _scene.score() : nullptr) {
        score->IsWin = win;
        score->FinishPlace = _localPlace;
    }
    std::string line = StandingsPrefix;
    for (std::size_t i = 0; i < _standings.size(); ++i)
        line += (i ? "," : "") + _standings[i];
    Engine::Log::Info(Infrastructure::SceneLoader::TraceTag, line);
    return win;
}

// A drop after the local race has ended changes nothing on screen. Otherwise it counts as a loss
// and the fail screen opens at once; _resultsShown is set so that ShowResults or a pending routine
// cannot open another.
void OnlineRaceWorld::OnDisconnected()
{
    _disconnected.Reset();
    if (_ended)
        return;
    _ended = true;
    Engine::Log::Warning("Online", "[Online] Disconnected during the race.");
    EndRaceSound();
    if (ScoreManager* score = _scene.score ? _scene.score() : nullptr)
        score->IsWin = false;
    _resultsShown = true;
    if (_scene.enterGameOver)
        _scene.enterGameOver(false);
}

// Gives up the match for good: clearing _matchRunning makes Frames and late spawn answers return
// without acting. Without a lobby view the menu opens immediately.
void OnlineRaceWorld::BackToMenu(const std::string& reason)
{
    Engine::Log::Error("Online", "[Online] " + reason);
    _ended = true;
    _disconnected.Reset();
    _matchRunning = false;
    // With the lobby open the player reads why first, then goes home.
    if (IOnlineLobbyView* lobby = _scene.lobby ? _scene.lobby() : nullptr) {
        // A failure to connect and a connection timeout are passed to the lobby as silent; any
        // other reason, or none, is not.
        const auto failure = _network.LastStartFailure();
        const bool silent = failure
            && (*failure == ShutdownReason::ConnectFailed || *failure == ShutdownReason::ConnectionTimeout);
        lobby->ShowFailure(silent);
        // Stopping has to come before the start below, or the notice routine would be stopped
        // along with the rest.
        _routines.StopAll();
        _routines.Start(BackToMenuAfterNotice(this));
        return;
    }
    if (_scene.backToMenu)
        _scene.backToMenu();
}

Engine::Routine OnlineRaceWorld::BackToMenuAfterNotice(OnlineRaceWorld* self)
{
    // Waits in real time, so a slowed or paused game clock does not hold the player on the notice.
    co_await Engine::WaitForSecondsRealtime(FailureNoticeSeconds);
    if (self->_scene.backToMenu)
        self->_scene.backToMenu();
}

// Before the race state is bound there is nothing to ask, so an early press in the lobby is
// dropped.
void OnlineRaceWorld::StartRaceNow()
{
    if (_raceState)
        _raceState->RequestStart();
}

int OnlineRaceWorld::SecondsUntilRaceEnd() const
{
    const RoomClient* session = _network.Runner();
    return _raceState && session ? _raceState->SecondsUntilEnd(session->CurrentTick()) : 0;
}

// Makes sure that cars left by departed clients get a driver here. Cars this client already has
// authority over become bots at once; the others are watched in case authority arrives later.
void OnlineRaceWorld::OnMasterChanged()
{
    if (!_raceState)
        return;
    for (int s = 0; s < _raceState->RacerCount(); ++s) {
        const ObjectId id = _raceState->CarAt(s);
        CarNetworkAdapter* adapter = AdapterOf(id);
        if (!adapter || id == _localCar)
            continue;
        // The insert succeeds once per id, so several master changes do not stack up handlers on
        // the same car.
        if (_takeOverWatched.insert(id).second) {
            _matchEvents += adapter->AuthorityGained.Subscribe([this](CarNetworkAdapter& gained) {
                // The slot is looked up when authority arrives, not when the handler is attached.
                // A car the race state does not list gives a negative value, which is raised to 0.
                if (_raceState)
                    SetupBot(gained, std::max(_raceState->SlotOf(gained.Id()), 0), true);
            });
        }
        if (adapter->HasAuthority())
            SetupBot(*adapter, s, true);
    }
}

Engine::Routine OnlineRaceWorld::Frames(OnlineRaceWorld* self)
{
    while (self->_matchRunning) {
        co_await Engine::WaitForFrame{};
        // The match can end during the wait for the frame, so the loop condition alone does not
        // cover the code below.
        if (!self->_matchRunning)
            co_return;
        RoomClient* session = self->_network.Runner();
        // Unscaled time, so the finish slow motion does not stretch the bind timeout or the wait
        // for the results.
        const double dt = self->_world.GetTime().unscaledDeltaTime;
        // The race state: bound once; a room that gets none within 30 s of
        // real time is given up on silently (the master failed to spawn it).
        if (!self->_raceState && session && self->_bindElapsed < RaceStateBindTimeout) {
            self->_bindElapsed += dt;
            for (ObjectId id : session->ObjectIds())
                self->OnSpawned(id);
            // A master that left before spawning the race state must not
            // strand the room: the master of now spawns it when none exists.
            if (!self->_raceState && self->_localCar != NoObject && self->_network.IsMasterClient()
                && self->_bindElapsed >= MasterRaceStateGrace)
                self->SpawnRaceStateOnce();
        }
        if (self->_raceState && session) {
            const Tick now = session->CurrentTick();
            // The local car goes to its slot's place on the grid.
            if (!self->_localPlaced) {
                // The slot is negative until the race state lists the local car, so this is tried
                // each frame and done once.
                const int slot = self->_raceState->SlotOf(self->_localCar);
                WorldManager* world = self->World();
                CarController* car = world ? world->PlayerCar() : nullptr;
                if (slot >= 0 && car && world->Track()) {
                    car->PlaceAtStart(world->Track()->StartPosition().For(slot, 0));
                    self->_localPlaced = true;
                }
            }
            // Frame can raise events whose handlers end the match, which is why _matchRunning and
            // the race state are tested again right after it and once more further down.
            self->_raceState->Frame(now);
            if (self->_matchRunning && self->_raceState && !self->_raceState->CountdownStarted()) {
                if (IOnlineLobbyView* lobby = self->_scene.lobby ? self->_scene.lobby() : nullptr)
                    lobby->UpdateWaiting(self->_raceState->RacerCount(), self->_raceState->RaceCapacity(),
                        self->_raceState->SecondsUntilStart(now), self->_network.IsMasterClient());
            }
        }
        if (!self->_matchRunning)
            co_return;
        if (self->_raceStartedHere && !self->_resultsShown)
            self->UpdatePlaces();
        // Out of the race early: the standings still become final for this
        // client once everyone is done or the time is up (the fail screen is
        // up meanwhile).
        if (self->_ended && !self->_finished && !self->_standingsFinal && self->_raceStartedHere
            && (self->_timeUp || self->AllRacersDone()))
            self->FinalStandings();
        // After the local finish: the results once everyone is done (at the
        // earliest 3.9 s on) or at the time-up; meanwhile the seconds the
        // race has left, as the race-end countdown.
        if (self->_finished && !self->_resultsShown) {
            self->_finishWait += dt;
            // The delay applies only when everyone is done; a time-up brings the results
            // immediately. With neither true, the countdown is shown while others are still
            // driving.
            if (self->_timeUp || (self->_finishWait >= FinishScreenDelay && self->AllRacersDone()))
                self->ShowResults();
            else if (!self->AllRacersDone() && self->_scene.showRaceCountdown)
                self->_scene.showRaceCountdown(self->SecondsUntilRaceEnd());
        }
    }
}

// Callbacks go first, then the objects they use: routines and subscriptions stop before the race
// state is released, and the raw pointers in _bots are dropped before the cars' root is destroyed.
// It can be called with no match running, as StartMatch does. The outcome flags and standings are
// left as they are until StartMatch resets them.
void OnlineRaceWorld::EndMatch()
{
    _matchRunning = false;
    _routines.StopAll();
    _sessionEvents.Clear();
    _matchEvents.Clear();
    _disconnected.Reset();
    _lobbyStartNow.Reset();
    _raceState.reset();
    _racers.clear();
    _hiddenLabels.clear();
    _bots.clear();
    _takeOverWatched.clear();
    if (Engine::Object* root = _carsRoot.Get())
        _world.Destroy(root);
    _carsRoot.Reset();
    _cars.clear();
}

} // namespace CodeBase::Online
