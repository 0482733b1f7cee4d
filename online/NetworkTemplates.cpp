/*
 * Builds the registry of networked race objects: two kinds of car that share one block layout and
 * one remote call, and a race state with its own block and no calls.
 */
#include "online/NetworkTemplates.h"

#include "online/CarStateBlock.h"
#include "online/RaceStateBlock.h"
#include "sdk/rooms/TemplateRegistry.h"

namespace CodeBase::Online {

Sdk::Rooms::TemplateRegistry NetworkTemplates::Registry()
{
    using namespace Sdk::Rooms;
    TemplateRegistry registry;
    const RpcSignature requestElimination{CarComponent, RequestEliminationCall, 1};
    // A count above 65535 would lose its high bits here.
    const auto carWords = static_cast<std::uint16_t>(CarStateBlock::WordCount);
    registry.Add({PlayerCar, "NetworkedPlayerCar", {carWords}, {requestElimination}, 1});
    registry.Add({OpponentCar, "NetworkedOpponentCar", {carWords}, {requestElimination}, BotsPerPlayer});
    registry.Add({RaceState, "RaceState", {static_cast<std::uint16_t>(RaceStateBlock::WordCount)}, {}, 1});
    return registry;
}

} // namespace CodeBase::Online
