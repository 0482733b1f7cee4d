/*
 * Checks that the null haptics accept pulses without supporting them, that pulse names are unique,
 * and that the recording haptics keep every request in order with its clock stamp. The tests share
 * one list of pulse kinds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/device/NullHaptics.h"
#include "engine/device/RecordingHaptics.h"

namespace Engine {
namespace {

// Kept by hand: a new pulse kind must be added here too, or the loops below pass without covering
// it.
constexpr HapticPulse AllPulses[] = {
    HapticPulse::Selection,
    HapticPulse::Success,
    HapticPulse::Warning,
    HapticPulse::Failure,
    HapticPulse::LightImpact,
    HapticPulse::MediumImpact,
    HapticPulse::HeavyImpact,
};

TEST(Haptics, NullBackendIsUnsupportedAndIgnoresPulses)
{
    NullHaptics haptics;
    IHaptics& device = haptics;
    EXPECT_FALSE(device.IsSupported());
    for (HapticPulse pulse : AllPulses)
        device.Pulse(pulse);
}

TEST(Haptics, PulseNamesAreDistinct)
{
    std::set<std::string> names;
    for (HapticPulse pulse : AllPulses) {
        const std::string name(HapticPulseName(pulse));
        // "?" is what the name function returns for a value its switch does not handle.
        EXPECT_NE(name, "?");
        names.insert(name);
    }
    // The set merges equal names, so a duplicate would make it smaller than the list.
    EXPECT_EQ(names.size(), std::size(AllPulses));
}

// Each pulse carries the moment its request arrived, so callers that space
// pulses out in game time (a double tick 0.05 s apart) can be checked.
TEST(Haptics, RecordingBackendStampsEachPulseWithTheClock)
{
    HapticStamp now{};
    // Captured by reference, so the recorder sees each later change to the stamp.
    RecordingHaptics haptics([&now] { return now; });
    ASSERT_TRUE(haptics.IsSupported());

    std::vector<RecordedPulse> expected;
    for (HapticPulse pulse : AllPulses) {
        // The first pulse is stamped frame 3 and the seventh frame 21, so a stale stamp would
        // show.
        now.frame += 3;
        now.time += 0.05;
        haptics.Pulse(pulse);
        expected.push_back({pulse, now});
    }
    // The clock stands still here: two pulses at the same moment must both be kept.
    haptics.Pulse(HapticPulse::Selection);
    expected.push_back({HapticPulse::Selection, now});

    EXPECT_EQ(haptics.Pulses(), expected);
    EXPECT_EQ(haptics.Count(HapticPulse::Selection), 2);
    EXPECT_EQ(haptics.Count(HapticPulse::HeavyImpact), 1);

    haptics.Clear();
    EXPECT_TRUE(haptics.Pulses().empty());
}

TEST(Haptics, RecordingBackendWithoutClockOrSupportStillRecords)
{
    RecordingHaptics haptics;
    // Lack of support changes only the answer of IsSupported; without a clock the stamp stays
    // zero.
    haptics.SetSupported(false);
    EXPECT_FALSE(haptics.IsSupported());
    haptics.Pulse(HapticPulse::Warning);
    ASSERT_EQ(haptics.Pulses().size(), 1u);
    EXPECT_EQ(haptics.Pulses()[0], (RecordedPulse{HapticPulse::Warning, HapticStamp{0, 0.0}}));
}

} // namespace
} // namespace Engine
