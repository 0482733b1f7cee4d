/*
 * Drops each requested pulse, keeping no state and reporting no error.
 */
#include "engine/device/NullHaptics.h"

namespace Engine {

void NullHaptics::Pulse(HapticPulse) { }

} // namespace Engine
