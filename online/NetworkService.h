#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/OnlineConfig.h"
#include "engine/base/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "online/INetworkService.h"
#include "online/OnlineFwd.h"
#include "platform/PlatformFwd.h"
#include "sdk/rooms/RoomsFwd.h"

namespace CodeBase::Online {

// Where the session goes and how it travels.
struct NetworkSettings {
    // "host:port" of a skyport-rooms; empty: OnlineConfig.RoomsServer, and
    // when that is empty too, a room server in this process on loopback
    // (DefaultLocalAddress, or the one already listening there).
    std::string roomsServer;
    // Makes the session's transport; empty: an ENet client. Tests give an
    // in-memory network.
    std::function<std::unique_ptr<Sdk::Rooms::ITransport>()> transportFactory;
};

// The session service over the room client (the "runner"). Admission first:
// OnlineConfig.Enabled, an account, the remote switch, the build version,
// each refusal logged and reported once.
class NetworkService final : public INetworkService {
public:
    static constexpr std::string_view DefaultLocalAddress = "127.0.0.1:27815";
    static constexpr std::string_view DisabledReason = "refused:disabled";
    static constexpr std::string_view NoAccountReason = "refused:no_account";
    static constexpr std::string_view RemoteOffReason = "refused:remote_off";
    static constexpr std::string_view OutdatedReason = "refused:outdated";
    static constexpr std::string_view NoTrackPoolReason = "refused:no_track_pool";
    static constexpr std::string_view StartFailedReason = "start:";
    static constexpr std::string_view DisconnectedReason = "disconnect:";
    static constexpr std::string_view ShutdownFailedReason = "shutdown:";

    // With a routine runner the session is pumped every frame on it; without
    // one the owner calls Update.
    NetworkService(const StaticData::OnlineConfig& config, IAccountService& account, IOnlineGateService& gate,
        Platform::IOnlineAnalytics& analytics, Infrastructure::ICoroutineRunner* runner = nullptr,
        NetworkSettings settings = {});
    ~NetworkService() override;

    Sdk::Rooms::RoomClient* Runner() const override { return _runner.get(); }
    bool IsConnected() const override;
    bool IsMasterClient() const override;
    Sdk::Rooms::PlayerNumber LocalPlayer() const override;
    std::optional<Logic::Track::TrackProfile> RoomProfile() const override { return _roomProfile; }
    std::vector<Sdk::Rooms::PlayerNumber> Players() const override;

    void StartMatch(std::function<void(bool)> done) override;
    bool SpawnPlayerCar(const Sdk::Rooms::Pose& pose, const Data::RemoteCarData& look, const std::string& driverName,
        ObjectDone done) override;
    bool SpawnBotCar(const Sdk::Rooms::Pose& pose, const Data::RemoteCarData& look, const std::string& driverName,
        ObjectDone done) override;
    bool SpawnRaceState(ObjectDone done) override;
    void Leave() override;
    std::optional<Sdk::Rooms::ShutdownReason> LastStartFailure() const override { return _lastStartFailure; }

    // Pumps the session: callbacks, ticks, sends. Safe without a session.
    void Update();
    // Where the next session goes ("host:port"); the in-process server's
    // address once it runs.
    std::string ServerAddress() const;
    bool MatchAllowed();

private:
    bool SpawnCar(std::uint32_t templateId, const Sdk::Rooms::Pose& pose, const Data::RemoteCarData& look,
        const std::string& driverName, ObjectDone done);
    bool EnsureServer();
    void CreateRunner();
    void DestroyRunner();
    void Refuse(std::string_view logLine, std::string_view reason);
    static Engine::Routine Pump(NetworkService* self);

    const StaticData::OnlineConfig& _config;
    IAccountService& _account;
    IOnlineGateService& _gate;
    Platform::IOnlineAnalytics& _analytics;
    Infrastructure::ICoroutineRunner* _coroutines;
    NetworkSettings _settings;
    std::unique_ptr<Sdk::Rooms::LocalRoomServer> _localServer;
    std::unique_ptr<Sdk::Rooms::ITransport> _transport;
    std::unique_ptr<Sdk::Rooms::RoomClient> _runner;
    // The runner of the session before this one: a session lost inside the
    // runner's own callback is destroyed on the next pump, never under it.
    std::unique_ptr<Sdk::Rooms::RoomClient> _retired;
    std::unique_ptr<Sdk::Rooms::ITransport> _retiredTransport;
    Engine::SubscriptionBag _runnerEvents;
    Engine::RoutineHandle _pump;
    std::optional<Logic::Track::TrackProfile> _roomProfile;
    bool _starting = false;
    bool _leaving = false;
    bool _disconnectReported = false;
    std::optional<Sdk::Rooms::ShutdownReason> _lastStartFailure;
};

} // namespace CodeBase::Online
