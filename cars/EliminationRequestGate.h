#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "cars/CarsFwd.h"

namespace CodeBase::Cars::Core {

// Elimination requests from other devices, checked before the authority
// confirms them. A peer may send anything, so a request passes only when:
//   - its type is Damaged (0) or Exploded (1): a fall is never requested;
//   - the target slot names a car of this race (the lookup finds it);
//   - the sender is a member of the room;
//   - no request for that car passed in the last 0.5 s of game time.
// A passing request goes to OpponentElimination::ConfirmElimination, which
// still applies its own rules (authority, the contact mark within 0.5 s).
// Refused requests are dropped without a reply; the first of each kind is
// logged.
class EliminationRequestGate {
public:
    static constexpr double MinRequestInterval = 0.5; // seconds per car

    struct Request {
        int SenderId = 0; // the room member that sent it
        int TargetSlot = 0; // the car's slot in the race
        std::int32_t Type = 0; // as sent
    };
    enum class Verdict { Passed, BadType, NoSuchCar, NotAMember, TooSoon };

    using CarLookup = std::function<OpponentElimination*(int slot)>;
    using MemberCheck = std::function<bool(int senderId)>;

    EliminationRequestGate(CarLookup cars, MemberCheck members);

    // `now` is the game time in seconds.
    Verdict Receive(const Request& request, double now);

private:
    void Refuse(Verdict verdict);

    CarLookup _cars;
    MemberCheck _members;
    std::unordered_map<int, double> _lastPassed; // per target slot
    unsigned _logged = 0; // bit per verdict already logged
};

} // namespace CodeBase::Cars::Core
