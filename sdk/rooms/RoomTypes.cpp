/*
 * Maps each shutdown reason to a fixed string literal; the switch has no default label, so a
 * compiler with switch warnings enabled can point out an enumerator added without a name.
 */
#include "sdk/rooms/RoomTypes.h"

namespace Sdk::Rooms {

std::string_view ReasonName(ShutdownReason reason)
{
    switch (reason) {
    case ShutdownReason::Ok: return "Ok";
    case ShutdownReason::OperationCanceled: return "OperationCanceled";
    case ShutdownReason::ConnectFailed: return "ConnectFailed";
    case ShutdownReason::ConnectionTimeout: return "ConnectionTimeout";
    case ShutdownReason::IncompatibleProtocol: return "IncompatibleProtocol";
    case ShutdownReason::JoinRefused: return "JoinRefused";
    case ShutdownReason::Kicked: return "Kicked";
    case ShutdownReason::ServerShutdown: return "ServerShutdown";
    case ShutdownReason::ConnectionLost: return "ConnectionLost";
    case ShutdownReason::ProtocolError: return "ProtocolError";
    }
    // Reached only by a value outside the enumerators, such as an unknown byte cast to the type.
    return "Unknown";
}

} // namespace Sdk::Rooms
