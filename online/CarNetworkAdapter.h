#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cars/CarsFwd.h"
#include "cars/EliminationType.h"
#include "core/RemoteCarData.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "online/CarStateBlock.h"
#include "online/EliminationRequestGate.h"
#include "online/RemoteCarMotion.h"
#include "race/RaceFwd.h"
#include "sdk/rooms/RoomClient.h"
#include "sdk/rooms/RoomTypes.h"

namespace CodeBase::Online {

// The networked side of one online car (the player's own, a remote player's
// or a bot), on the car's object beside its CarController. The client with
// the car's state authority simulates it and writes its 59-word block every
// physics step; every other client holds a proxy: hidden and without
// collisions until the first state arrives and the track exists, then shown
// with the replicated look, moved along the smoothed replicated poses
// (RemoteCarMotion) and shown with the replicated speed and meters, and
// once the car's race is over left to its last velocity.
//
// Eliminations cross clients as one remote call: a proxy that is hit asks
// the car's owner (at most once per 0.5 s of game time), and the owner, who
// alone decides, writes the result that every proxy then plays.
//
//     Bind(session, id, ...)      once, right after the object is built
//     ... FixedUpdate / Update run the owner's writes and the proxy's reads ...
//     OnAuthorityChanged()        when the session moves the car's authority
//     OnRpc(call)                 a call to this car, on its authority
//
// Every value read from the block is checked first (CarStateBlock); a bad
// one is dropped with a rate-limited log line.
class CarNetworkAdapter final : public Engine::Component {
public:
    static constexpr float EliminationRequestCooldown = 0.5f; // game seconds, per car
    static constexpr float ProxyRevealDelay = 0.05f;

    using LookCheck = std::function<bool(const Data::RemoteCarData&)>;

    // The session outlives the car (the race world tears cars down first).
    // `trackReady` tells whether the race's track exists yet.
    void Bind(Sdk::Rooms::RoomClient& session, Sdk::Rooms::ObjectId id, LookCheck lookCheck,
        std::function<bool()> trackReady);

    Sdk::Rooms::ObjectId Id() const { return _id; }
    bool HasAuthority() const;
    // The player who drives it (its spawner's number for a bot).
    Sdk::Rooms::PlayerNumber InputAuthority() const;
    std::uint32_t TemplateId() const;
    bool IsAlive() const; // the session still knows the object

    // ---- owner only (ignored elsewhere) --------------------------------------------------
    void MarkFinished();
    void MarkOutOfRace();

    // ---- read-outs ----------------------------------------------------------------------------
    std::int32_t FinishTick() const;
    bool OutOfRace() const;
    bool IsRaceOver() const { return FinishTick() > 0 || OutOfRace(); }
    Race::DriverProgress* RaceData() const;
    Cars::Core::CarController* Car() const;
    // The replicated look (none when a peer sent one the game does not have).
    std::optional<Data::RemoteCarData> CarData() const;
    // "<sprite=7>|Name" or "|Name"; "|" when the peer's name was refused.
    std::string PresetName() const;
    bool Revealed() const { return _revealed; }

    // ---- hand-over ----------------------------------------------------------------------------
    // The proxy stops following the replicated poses (before a take-over).
    void StopFollowingRemote();
    void OnAuthorityChanged();
    void OnRpc(const Sdk::Rooms::RpcCall& call);

    Engine::Event<CarNetworkAdapter&> AuthorityGained;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetupAsProxy();
    void SetupAsOwner();
    void WriteState();
    void TryReveal();
    void ReadState();
    void Detach();
    void CheckEliminationFx();
    void OnEliminationRequested(Cars::Core::EliminationType type);
    void OnEliminated(Cars::Core::EliminationType type);
    std::span<const std::uint32_t> Words() const;
    void WarnDropped(const char* what) const;
    double GameTime() const;

    Sdk::Rooms::RoomClient* _session = nullptr;
    Sdk::Rooms::ObjectId _id = Sdk::Rooms::NoObject;
    LookCheck _lookCheck;
    std::function<bool()> _trackReady;
    RemoteCarMotion _motion;
    Engine::Subscription _eliminated;
    Engine::Subscription _eliminationRequested;
    bool _started = false;
    bool _revealed = false;
    bool _detached = false;
    bool _eliminationFxPlayed = false;
    double _revealTime = 0.0;
    double _nextEliminationRequestTime = 0.0;
    EliminationRequestGate _requests; // on the owner
    mutable std::uint64_t _dropped = 0;
};

} // namespace CodeBase::Online
