/*
 * Runs the single online session on top of a RoomClient. StartMatch checks admission, settles
 * which server to use, builds a client and starts the session; the result callback derives the
 * track from the room name and only then raises Connected. A per-frame pump drives the client,
 * whose events are passed on as the service's own. _starting blocks a second start, _leaving
 * silences the events of a wanted shutdown, and a finished client is parked in _retired because
 * the request to drop it may come from inside it.
 */
#include "online/NetworkService.h"

#include "core/ICoroutineRunner.h"
#include "engine/base/Log.h"
#include "online/CarStateBlock.h"
#include "online/IAccountService.h"
#include "online/IOnlineGateService.h"
#include "online/NetworkTemplates.h"
#include "online/RoomTrack.h"
#include "platform/IOnlineAnalytics.h"
#include "sdk/rooms/EnetTransport.h"
#include "sdk/rooms/LocalRoomServer.h"
#include "sdk/rooms/RoomClient.h"

namespace CodeBase::Online {

using namespace Sdk::Rooms;

NetworkService::NetworkService(const StaticData::OnlineConfig& config, IAccountService& account,
    IOnlineGateService& gate, Platform::IOnlineAnalytics& analytics, Infrastructure::ICoroutineRunner* runner,
    NetworkSettings settings)
    : _config(config)
    , _account(account)
    , _gate(gate)
    , _analytics(analytics)
    , _coroutines(runner)
    , _settings(std::move(settings))
{
}

NetworkService::~NetworkService()
{
    // A running pump means its runner still lives (it owns the routine); at
    // shutdown the runner may already be gone.
    if (_coroutines && _pump.Running())
        _coroutines->StopCoroutine(_pump);
    // The subscriptions go first, so that tearing down the client cannot reach this half-destroyed
    // object through them. The client was built on *_transport and is released while that still
    // exists.
    _runnerEvents.Clear();
    _runner.reset();
    _retired.reset();
}

bool NetworkService::IsConnected() const
{
    // After a lost session the old runner stays until the next StartMatch or Leave, so the pointer
    // alone does not mean a live session.
    return _runner && _runner->IsRunning();
}

bool NetworkService::IsMasterClient() const
{
    return _runner && _runner->IsRunning() && _runner->IsMasterClient();
}

PlayerNumber NetworkService::LocalPlayer() const
{
    return _runner ? _runner->LocalPlayer() : NoPlayer;
}

std::vector<PlayerNumber> NetworkService::Players() const
{
    std::vector<PlayerNumber> players;
    if (_runner) {
        for (const PlayerInfo& player : _runner->Players())
            players.push_back(player.number);
    }
    return players;
}

// Only logs and reports; the caller still has to answer its done callback and reset its own state.
void NetworkService::Refuse(std::string_view logLine, std::string_view reason)
{
    Engine::Log::Error("Online", std::string(logLine));
    _analytics.Failed(reason);
}

// The first check that fails gives the reason, so a player without an account is told nothing
// about the remote switch. With build 1.4.2 and minimum 1.5.0, the last check logs that 1.4.2 is
// below 1.5.0.
bool NetworkService::MatchAllowed()
{
    if (!_config.Enabled) {
        Refuse("[Online] Match refused: online is disabled in OnlineConfig", DisabledReason);
        return false;
    }
    if (!_account.HasAccount()) {
        Refuse("[Online] Match refused: no account", NoAccountReason);
        return false;
    }
    if (!_gate.RemoteEnabled()) {
        Refuse("[Online] Match refused: disabled from the remote config", RemoteOffReason);
        return false;
    }
    if (!_gate.OnlineSupported()) {
        Refuse("[Online] Match refused: " + _gate.Current() + " is below " + _gate.MinOnlineVersion(), OutdatedReason);
        return false;
    }
    return true;
}

// The settings win over the config, and both over a server in this process. The default address
// remains for when EnsureServer could not start its own server and dropped it.
std::string NetworkService::ServerAddress() const
{
    if (!_settings.roomsServer.empty())
        return _settings.roomsServer;
    if (!_config.RoomsServer.empty())
        return _config.RoomsServer;
    if (_localServer && _localServer->Running())
        return _localServer->Address();
    return std::string(DefaultLocalAddress);
}

bool NetworkService::EnsureServer()
{
    if (!_settings.roomsServer.empty() || !_config.RoomsServer.empty())
        return true;
    if (_localServer && _localServer->Running())
        return true;
    // No server configured: serve rooms from this process. When the port is
    // taken, another game window (or a skyport-rooms) serves it already, and
    // this client joins that one: two windows on one machine meet there.
    _localServer = std::make_unique<LocalRoomServer>();
    if (_localServer->Start(NetworkTemplates::Registry(), {}, std::string(DefaultLocalAddress))) {
        Engine::Log::Info("Online", "[Online] Serving rooms in this process at " + _localServer->Address());
    } else {
        Engine::Log::Info("Online", "[Online] Joining the room server already at " + std::string(DefaultLocalAddress));
        _localServer.reset();
    }
    return true;
}

void NetworkService::StartMatch(std::function<void(bool)> done)
{
    // A second call neither starts nor queues anything: it answers true when already in a session
    // and false while the first attempt is still under way.
    if (IsConnected() || _starting) {
        if (done)
            done(IsConnected());
        return;
    }
    if (!MatchAllowed()) {
        if (done)
            done(false);
        return;
    }
    // Comes after admission, so a refused match is not reported as requested.
    _analytics.MatchRequested();
    _lastStartFailure.reset();
    _starting = true;
    _leaving = false;
    // A session lost earlier leaves its runner behind: it goes before the new one.
    DestroyRunner();
    _retired.reset();
    _retiredTransport.reset();
    // Has to run before ServerAddress, which returns the address of the server started here.
    EnsureServer();
    CreateRunner();
    if (!_runner) {
        _starting = false;
        Refuse("[Online] StartGame failed: no transport", std::string(StartFailedReason) + "ConnectFailed");
        if (done)
            done(false);
        return;
    }

    SessionOptions options;
    options.serverAddress = ServerAddress();
    options.appVersion = _config.ProtocolVersion;
    options.userId = _account.PlayerId();
    // A configured 0 becomes 1, and 10 becomes 4.
    options.maxPlayers = std::clamp(_config.SessionMaxPlayers, 1, 4);
    const bool started = _runner->StartSession(options, [this, done](const StartResult& result) {
        _starting = false;
        if (result.ok) {
            _roomProfile = RoomTrack::Of(_runner ? _runner->RoomName() : std::string{}, _config);
            if (_roomProfile) {
                Engine::Log::Info("Online",
                    "[Online] Joined room " + _runner->RoomName() + ": seed " + std::to_string(_roomProfile->Seed)
                        + ", level " + std::to_string(_roomProfile->Level));
                Connected.Invoke();
                if (done)
                    done(true);
                return;
            }
            Refuse("[Online] No track pool to build the room track from.", NoTrackPoolReason);
            // The room was joined, but there is no track to race on. Leave sets _leaving, so this
            // ends as a failed start without raising Disconnected.
            Leave();
            if (done)
                done(false);
            return;
        }
        _lastStartFailure = result.reason;
        Refuse("[Online] StartGame failed: " + result.message,
            std::string(StartFailedReason) + std::string(ReasonName(result.reason)));
        DestroyRunner();
        if (done)
            done(false);
    });
    if (!started) {
        _starting = false;
        Refuse("[Online] StartGame failed: a session is already starting", std::string(StartFailedReason) + "Busy");
        DestroyRunner();
        if (done)
            done(false);
    }
}

// A missing transport leaves _runner empty, which is how StartMatch learns of the failure.
void NetworkService::CreateRunner()
{
    _transport = _settings.transportFactory ? _settings.transportFactory() : EnetTransport::CreateClient();
    if (!_transport)
        return;
    _runner = std::make_unique<RoomClient>(*_transport);
    _runnerEvents += _runner->OnPlayerJoined.Subscribe([this](PlayerNumber player) { PlayerJoined.Invoke(player); });
    _runnerEvents += _runner->OnPlayerLeft.Subscribe([this](PlayerNumber player) { PlayerLeft.Invoke(player); });
    _runnerEvents += _runner->OnDisconnected.Subscribe([this](ShutdownReason reason) {
        if (_leaving)
            return;
        _analytics.Failed(std::string(DisconnectedReason) + std::string(ReasonName(reason)));
        // OnShutdown follows with the same reason and raises Disconnected once.
        _disconnectReported = true;
    });
    _runnerEvents += _runner->OnShutdown.Subscribe([this](ShutdownReason reason) {
        if (_leaving)
            return;
        // When OnDisconnected has already reported the reason, a report here would count the same
        // loss twice. A shutdown with Ok is not reported as a failure but still raises
        // Disconnected.
        if (!_disconnectReported && reason != ShutdownReason::Ok)
            _analytics.Failed(std::string(ShutdownFailedReason) + std::string(ReasonName(reason)));
        _disconnectReported = false;
        Disconnected.Invoke();
    });
    // One pump serves later runners too, since its loop does not end with a session. Without a
    // coroutine runner no pump starts, and Update has to be called from elsewhere.
    if (_coroutines && !_pump.Running())
        _pump = _coroutines->StartCoroutine(Pump(this));
}

void NetworkService::DestroyRunner()
{
    _runnerEvents.Clear();
    // Kept until the next pump: this may run inside one of the runner's own
    // callbacks, which must not lose the object under them.
    if (_runner) {
        _retired = std::move(_runner);
        _retiredTransport = std::move(_transport);
    }
    _transport.reset();
}

void NetworkService::Leave()
{
    // Set before the client leaves, because the disconnect and shutdown handlers check it to stay
    // silent.
    _leaving = true;
    if (_runner && _runner->State() != SessionState::Idle && _runner->State() != SessionState::Ended)
        _runner->Leave();
    DestroyRunner();
}

void NetworkService::Update()
{
    // A client retired during the previous Update is destroyed here, outside its own callbacks,
    // and before the transport it was built on.
    _retired.reset();
    _retiredTransport.reset();
    if (_runner)
        _runner->Update();
}

// Works through a bare pointer to the service, which is why the destructor has to stop it.
Engine::Routine NetworkService::Pump(NetworkService* self)
{
    while (true) {
        // Waiting first keeps Update from running inside CreateRunner, before StartSession has
        // been called.
        co_await Engine::WaitForFrame{};
        self->Update();
    }
}

bool NetworkService::SpawnCar(std::uint32_t templateId, const Pose& pose, const Data::RemoteCarData& look,
    const std::string& driverName, ObjectDone done)
{
    if (!IsConnected())
        return false;
    // The block is filled before the spawn, so pose, name and look are there from the start. The
    // race marks left at zero mean still racing and not eliminated.
    CarStateBlock::Words words{};
    CarStateBlock::Motion motion;
    motion.Position = {pose.px, pose.py, pose.pz};
    motion.Rotation = {pose.rx, pose.ry, pose.rz, pose.rw};
    CarStateBlock::WriteMotion(words, motion); // SimTime 0: no state written yet
    CarStateBlock::WriteDriverName(words, driverName);
    CarStateBlock::WriteLook(words, look);
    SpawnRequest request;
    request.templateId = templateId;
    request.pose = pose;
    request.inputAuthority = _runner->LocalPlayer();
    // Cars stay when their client goes: the master takes them over.
    request.destroyWithOwner = false;
    request.blocks.emplace_back(words.begin(), words.end());
    return _runner->Spawn(request, std::move(done));
}

bool NetworkService::SpawnPlayerCar(
    const Pose& pose, const Data::RemoteCarData& look, const std::string& driverName, ObjectDone done)
{
    return SpawnCar(NetworkTemplates::PlayerCar, pose, look, driverName, std::move(done));
}

bool NetworkService::SpawnBotCar(
    const Pose& pose, const Data::RemoteCarData& look, const std::string& driverName, ObjectDone done)
{
    return SpawnCar(NetworkTemplates::OpponentCar, pose, look, driverName, std::move(done));
}

bool NetworkService::SpawnRaceState(ObjectDone done)
{
    if (!IsConnected())
        return false;
    // Unlike a car, the race state gets no pose, starting block or input authority here.
    SpawnRequest request;
    request.templateId = NetworkTemplates::RaceState;
    request.destroyWithOwner = false; // the next master carries on with it
    return _runner->Spawn(request, std::move(done));
}

} // namespace CodeBase::Online
