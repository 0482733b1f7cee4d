#pragma once

namespace CodeBase::Infrastructure::States {

// A game state: a plain object that gets its services through its
// constructor. Exit runs when another state (or the same one again) is
// entered.
class IState {
public:
    virtual ~IState() = default;
    virtual void Exit() = 0;
};

// A state entered without a value.
class IStateSimple : public IState {
public:
    virtual void Enter() = 0;
};

// A state entered with one value (GameOverState takes whether the race was
// won, for example).
template <typename TPayload> class IStatePayloaded : public IState {
public:
    using PayloadType = TPayload;
    virtual void Enter(TPayload payload) = 0;
};

} // namespace CodeBase::Infrastructure::States
