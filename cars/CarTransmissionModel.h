#pragma once

#include <array>

#include "engine/base/Event.h"

namespace CodeBase::Cars::Core {

// The car sound's four-gear gearbox: gear 0 is neutral, 1 to 3 accelerate
// (their ratio turns speed into rpm gained per frame) and 4 holds the speed.
class CarTransmissionModel {
public:
    static constexpr int MaxGears = 4;
    static constexpr float RatioMultiplier = 0.54f;

    // 0 in neutral and in the last gear; 4.914, 2.268 and 1.35 in gears 1 to 3.
    float GearRatio() const { return _gear > 3 || _gear < 0 ? 0.0f : _ratios[static_cast<std::size_t>(_gear)] * RatioMultiplier; }
    int Gear() const { return _gear; }
    bool IsNeutralGear() const { return _gear == 0; }
    bool LastGear() const { return _gear == MaxGears; }
    float GetAcceleration(float speed) const { return GearRatio() * speed; }
    // One gear up; GearChanged for gears 2 and up (leaving neutral is silent).
    void ShiftUp()
    {
        _gear += 1;
        if (_gear >= 2)
            GearChanged();
    }
    void Initialize() { _gear = 0; }

    Engine::Event<> GearChanged;

private:
    std::array<float, 5> _ratios{0.0f, 9.1f, 4.2f, 2.5f, 1.0f};
    int _gear = 0;
};

} // namespace CodeBase::Cars::Core
