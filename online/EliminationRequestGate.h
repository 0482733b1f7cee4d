#pragma once

#include <span>

#include "sdk/rooms/RoomClient.h"

namespace CodeBase::Online {

// What a car's owner accepts of the elimination requests other clients send
// it: the one call with one word, from a player of this room, asking for a
// hit (damaged 0 or exploded 1, never a fall, which is the owner's own
// business), at most one accepted per 0.5 s of game time for the car,
// however many clients ask. Times in game seconds.
class EliminationRequestGate {
public:
    static constexpr double Cooldown = 0.5;

    enum class Verdict { Accept, WrongCall, NotAPlayer, BadType, TooSoon };

    Verdict Judge(const Sdk::Rooms::RpcCall& call, std::span<const Sdk::Rooms::PlayerInfo> players, double now);

private:
    double _next = 0.0;
};

} // namespace CodeBase::Online
