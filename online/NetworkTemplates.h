#pragma once

#include <cstdint>

#include "sdk/rooms/RoomsFwd.h"

namespace CodeBase::Online {

// The networked object templates of online races, as every client and the
// room server know them. The ids and block sizes are wire format: they
// change only with OnlineConfig.ProtocolVersion (skyport-rooms registers
// the same three).
struct NetworkTemplates {
    static constexpr std::uint32_t PlayerCar = 1; // one 59-word car block
    static constexpr std::uint32_t OpponentCar = 2; // a bot: the same block
    static constexpr std::uint32_t RaceState = 3; // one 17-word race block
    static constexpr std::uint16_t CarComponent = 0;
    static constexpr std::uint16_t RequestEliminationCall = 1; // one word: the elimination type
    static constexpr int BotsPerPlayer = 3; // a master fills at most three free places

    static Sdk::Rooms::TemplateRegistry Registry();
};

} // namespace CodeBase::Online
