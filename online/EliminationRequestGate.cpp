/*
 * Judges one elimination request in a fixed order: shape, caller, type, then timing. The shape
 * check comes first because the later read of arguments[0] needs an argument to be there. A
 * refusal leaves _next untouched.
 */
#include "online/EliminationRequestGate.h"

#include <algorithm>

#include "cars/EliminationType.h"
#include "online/NetworkTemplates.h"

namespace CodeBase::Online {

EliminationRequestGate::Verdict EliminationRequestGate::Judge(
    const Sdk::Rooms::RpcCall& call, std::span<const Sdk::Rooms::PlayerInfo> players, double now)
{
    if (call.component != NetworkTemplates::CarComponent || call.call != NetworkTemplates::RequestEliminationCall
        || call.arguments.size() != 1)
        return Verdict::WrongCall;
    const bool member = call.caller != Sdk::Rooms::NoPlayer
        && std::any_of(players.begin(), players.end(),
            [&call](const Sdk::Rooms::PlayerInfo& p) { return p.number == call.caller; });
    if (!member)
        return Verdict::NotAPlayer;
    // Compared unsigned, so 0xFFFFFFFF is too large rather than -1.
    if (call.arguments[0] > static_cast<std::uint32_t>(Cars::Core::EliminationType::Exploded))
        return Verdict::BadType;
    if (now < _next)
        return Verdict::TooSoon;
    // A request accepted at 10.0 blocks others until 10.5.
    _next = now + Cooldown;
    return Verdict::Accept;
}

} // namespace CodeBase::Online
