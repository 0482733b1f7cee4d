#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/device/IHaptics.h"

namespace Engine {

// When a pulse was asked for: the frame number and game time (seconds) that
// the clock of a RecordingHaptics reported at that moment.
struct HapticStamp {
    std::int64_t frame = 0;
    double time = 0.0;
    friend constexpr bool operator==(const HapticStamp&, const HapticStamp&) = default;
};

// One recorded pulse.
struct RecordedPulse {
    HapticPulse pulse = HapticPulse::Selection;
    HapticStamp at;
    friend constexpr bool operator==(const RecordedPulse&, const RecordedPulse&) = default;
};

// Haptics for headless runs and tests: supported (unless told otherwise) and
// records every pulse with the moment it was asked for, so a test can check
// both which pulses fired and how far apart.
//
//     Time& time = world.GetTime();
//     RecordingHaptics haptics([&time] { return HapticStamp{time.frameCount, time.time}; });
class RecordingHaptics final : public IHaptics {
public:
    using Clock = std::function<HapticStamp()>;

    // Without a clock every pulse is stamped frame 0, time 0.
    explicit RecordingHaptics(Clock clock = {});

    bool IsSupported() const override { return _supported; }
    void Pulse(HapticPulse pulse) override;

    // Makes the support query answer no (a phone without a motor). Pulses
    // that still arrive are recorded: whoever sends them ignored the answer,
    // and a test wants to see that.
    void SetSupported(bool supported) { _supported = supported; }

    // Every pulse so far, oldest first.
    const std::vector<RecordedPulse>& Pulses() const { return _pulses; }
    int Count(HapticPulse pulse) const;
    void Clear() { _pulses.clear(); }

private:
    Clock _clock;
    bool _supported = true;
    std::vector<RecordedPulse> _pulses;
};

} // namespace Engine
