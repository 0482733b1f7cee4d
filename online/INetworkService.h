#pragma once

#include <optional>

#include "core/IService.h"
#include "engine/base/Event.h"

namespace CodeBase::Online {

// The online session: connection, players, match start, leaving.
class INetworkService : public Infrastructure::Services::IService {
public:
    Engine::Event<int> PlayerJoined; // the player's number
    Engine::Event<int> PlayerLeft;
    Engine::Event<> Disconnected;

    virtual bool IsConnected() const = 0;
    virtual int Players() const = 0;
    virtual bool IsMasterClient() const = 0;
    // The room's track seed, when in a room.
    virtual std::optional<int> RoomSeed() const = 0;
    virtual void Leave() = 0;
};

} // namespace CodeBase::Online
