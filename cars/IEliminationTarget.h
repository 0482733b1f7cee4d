#pragma once

namespace CodeBase::Cars::Core {

// The side of a car that other cars can knock out.
class IEliminationTarget {
public:
    virtual ~IEliminationTarget() = default;
    virtual bool IsEliminated() const = 0;
    // An attacker blew this car up.
    virtual void Explode() = 0;
    // An attacker touched this car (a fall soon after counts as an elimination).
    virtual void MarkAsCollided() = 0;
};

} // namespace CodeBase::Cars::Core
