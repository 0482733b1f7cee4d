#pragma once

#include "engine/device/IHaptics.h"

namespace Engine {

// Haptics of a machine without a vibration motor (the desktop): not
// supported, and every pulse is dropped.
class NullHaptics final : public IHaptics {
public:
    bool IsSupported() const override { return false; }
    void Pulse(HapticPulse pulse) override;
};

} // namespace Engine
