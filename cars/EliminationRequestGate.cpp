/*
 * Decides whether a peer's elimination request may reach the car it names. Receive tests type,
 * sender, target and timing in that order, stops at the first failure, and hands a request that
 * passes to the car's ConfirmElimination. A pass leaves its time under the slot for later timing
 * tests, while a failure goes to Refuse.
 */
#include "cars/EliminationRequestGate.h"

#include "cars/EliminationType.h"
#include "cars/OpponentElimination.h"
#include "engine/base/Log.h"

namespace CodeBase::Cars::Core {

EliminationRequestGate::EliminationRequestGate(CarLookup cars, MemberCheck members)
    : _cars(std::move(cars))
    , _members(std::move(members))
{
}

void EliminationRequestGate::Refuse(Verdict verdict)
{
    const unsigned bit = 1u << static_cast<unsigned>(verdict);
    if (_logged & bit)
        return;
    _logged |= bit;
    const char* why = verdict == Verdict::BadType ? "its type is not a hit"
        : verdict == Verdict::NoSuchCar           ? "it names no car of this race"
        : verdict == Verdict::NotAMember          ? "its sender is not in the room"
                                                  : "it came again within half a second";
    Engine::Log::Warning("Elimination", std::string("an elimination request was dropped: ") + why);
}

EliminationRequestGate::Verdict EliminationRequestGate::Receive(const Request& request, double now)
{
    Verdict verdict = Verdict::Passed;
    OpponentElimination* car = nullptr;
    // Compared as raw integers, so a value outside the enum is refused before the cast below.
    if (request.Type != static_cast<std::int32_t>(EliminationType::Damaged)
        && request.Type != static_cast<std::int32_t>(EliminationType::Exploded)) {
        verdict = Verdict::BadType;
    } else if (!(_members && _members(request.SenderId))) {
        // An empty member check refuses, as an empty lookup does below.
        verdict = Verdict::NotAMember;
    } else if (!(_cars && (car = _cars(request.TargetSlot)))) {
        verdict = Verdict::NoSuchCar;
    } else if (auto last = _lastPassed.find(request.TargetSlot);
        last != _lastPassed.end() && now - last->second < MinRequestInterval) {
        verdict = Verdict::TooSoon;
    }
    if (verdict != Verdict::Passed) {
        Refuse(verdict);
        return verdict;
    }
    // Refusals leave no stamp: after a pass at 1.0, a request at 1.4 fails and one at 1.5 passes.
    _lastPassed[request.TargetSlot] = now;
    car->ConfirmElimination(static_cast<EliminationType>(request.Type));
    return verdict;
}

} // namespace CodeBase::Cars::Core
