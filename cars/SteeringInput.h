#pragma once

#include "cars/ICarInputSource.h"

namespace CodeBase::Cars::Core {

// A car's own steering value. Its writers (touch steering, computer drivers)
// keep within -1..1; nothing clamps here, so a value reads back exactly as it
// was stored. The car reads it once per physics step.
class SteeringInput final : public ICarInputSource {
public:
    CarInput Current() const override { return _current; }
    void SetCurrent(CarInput input) { _current = input; }
    void Set(float steering) { _current.Steering = steering; }
    void Reset() { _current = CarInput{}; }

private:
    CarInput _current;
};

} // namespace CodeBase::Cars::Core
