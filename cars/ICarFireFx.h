#pragma once

namespace CodeBase::Cars::Core {

// The burning-wreck look of a car's effects (tyre smoke and fire ramped up
// to a strength and held); the car effects component implements it.
class ICarFireFx {
public:
    virtual ~ICarFireFx() = default;
    virtual void PlayFire(float strength) = 0;
};

} // namespace CodeBase::Cars::Core
