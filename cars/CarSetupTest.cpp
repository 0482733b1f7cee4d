/*
 * Pins the numbers of the top-speed rule and the upgrade formula, and checks that steering input
 * passes through unchanged. The first two are linked: the specs built for the speed table feed
 * their MaxSpeed into the rule.
 */
#include "cars/CarSetup.h"

#include <gtest/gtest.h>

#include <limits>

#include "cars/CarPerformanceSpecs.h"
#include "cars/SteeringInput.h"

namespace CodeBase::Cars::Core {
namespace {

TEST(CarSetupTest, MaxSpeedRule)
{
    // All levels at 3 with multiplier 1, so MaxSpeed is 5.1 + 0.54 = 5.64.
    const CarPerformanceSpecs upgraded({3, 3, 3}, 0.8f, 1.0f);
    struct Case {
        const CarPerformanceSpecs* specs;
        bool difficulty;
        float global;
        bool platform;
        float expected;
    };
    // The cap lowers 4.875 to 4.8 but leaves 4.695 alone, as it is already below.
    const Case cases[] = {
        {nullptr, false, 0.0f, false, 5.1f},
        {nullptr, true, 0.5f, false, 4.875f},
        {nullptr, true, 0.5f, true, 4.8f},
        {nullptr, false, 0.0f, true, 4.8f},
        {nullptr, true, 0.1f, true, 4.695f},
        {&upgraded, false, 0.0f, true, 5.64f}, // no platform cap with specs
        {&upgraded, true, 0.5f, false, 0.225f + 5.64f - 0.45f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CarSetup::ComputeMaxCarSpeed(c.specs, c.difficulty, c.global, c.platform), c.expected, 1e-5f);
}

TEST(CarSetupTest, PerformanceLevelsClampAndScale)
{
    const CarPerformanceSpecs full({3, 3, 3}, 0.8f, 1.0f);
    EXPECT_NEAR(full.MaxSpeed(), 5.64f, 1e-5f);
    EXPECT_NEAR(full.Acceleration(), 0.08f, 1e-6f);
    EXPECT_NEAR(full.DriftAngle(), 15.081f, 1e-4f);
    EXPECT_NEAR(full.SideSlipFactor(), 53.66f, 1e-4f);
    EXPECT_NEAR(full.Boost(), 0.92f, 1e-5f);
    EXPECT_EQ(full.ToString(), "Max Speed:5.64, Acc:0.08, Angle:15.081, Boost:0.92");

    // The levels count as 3, 0 and 3, and the multiplier halves each step, so the top speed is
    // 5.37.
    const CarPerformanceSpecs wild({7, -2, 3}, 0.8f, 0.5f);
    EXPECT_NEAR(wild.MaxSpeed(), 5.1f + 3 * 0.18f * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(wild.DriftAngle(), 15.0f);
    EXPECT_EQ(ToString(Data::CarPerformanceData{1, 2, 3}), "Max Speed: 1, DriftAngle: 2, Boost: 3");
}

TEST(CarSetupTest, SteeringReadsBackExactlyWhatWasStored)
{
    SteeringInput input;
    // Values beyond 1 and the smallest positive float show that nothing is clamped, rounded or cut
    // off by a dead zone.
    for (float value : {0.25f, -1.0f, 3.5f, std::numeric_limits<float>::denorm_min()}) {
        input.Set(value);
        EXPECT_EQ(input.Current().Steering, value);
    }
    input.Reset();
    EXPECT_EQ(input.Current().Steering, 0.0f);
}

} // namespace
} // namespace CodeBase::Cars::Core
