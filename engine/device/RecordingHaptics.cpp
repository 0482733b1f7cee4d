/*
 * Appends each requested pulse to a list together with the clock's reading at that moment, and
 * counts the recorded pulses of one kind on demand.
 */
#include "engine/device/RecordingHaptics.h"

#include <algorithm>
#include <utility>

namespace Engine {

RecordingHaptics::RecordingHaptics(Clock clock)
    : _clock(std::move(clock))
{
}

void RecordingHaptics::Pulse(HapticPulse pulse)
{
    _pulses.push_back({pulse, _clock ? _clock() : HapticStamp{}});
}

int RecordingHaptics::Count(HapticPulse pulse) const
{
    return static_cast<int>(
        std::count_if(_pulses.begin(), _pulses.end(), [pulse](const RecordedPulse& p) { return p.pulse == pulse; }));
}

} // namespace Engine
