// The haptics gate: the player's switch, the device's support, and repeated
// selection pulses spaced in game time.
#include <gtest/gtest.h>

#include <optional>

#include "core/HapticWrapper.h"
#include "engine/base/Log.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"

namespace {

using CodeBase::Services::Haptics::HapticWrapper;
using Engine::HapticPulse;

// One world, store and recording device per test; the gate under test is made on demand, after the
// test has set up what it should read.
struct HapticFixture : ::testing::Test {
    Engine::World world;
    Engine::MemoryPreferenceStore preferences;
    // Pulses are stamped from the world's clock, which lets the tests measure gaps in game time.
    Engine::RecordingHaptics device{[this] {
        const Engine::Time& time = world.GetTime();
        return Engine::HapticStamp{time.frameCount, time.time};
    }};
    HapticWrapper* haptic = nullptr;

    HapticWrapper& Make()
    {
        haptic = &world.CreateObject("Managers")->AddComponent<HapticWrapper>();
        haptic->Construct(preferences, device);
        haptic->Initialize();
        return *haptic;
    }
};

TEST_F(HapticFixture, PulsesPassOnlyWhenSwitchedOnAndSupported)
{
    struct Case {
        // Empty means that nothing is stored, which exercises the default of 1.
        std::optional<int> stored;
        bool supported;
        bool pulses;
    };
    const Case cases[] = {
        {std::nullopt, true, true}, {1, true, true}, {0, true, false}, {3, true, false},
        {std::nullopt, false, false}, // desktop: no motor, whatever the switch
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored, so an empty case really finds no key.
        preferences.DeleteAll();
        if (c.stored)
            preferences.SetInt(HapticWrapper::HapticKey, *c.stored);
        // Has to precede Make, because the gate asks for support once, during Initialize.
        device.SetSupported(c.supported);
        device.Clear();
        HapticWrapper& gate = Make();
        gate.TriggerSuccess();
        gate.TriggerWarning();
        gate.TriggerFailure();
        gate.TriggerLightImpact();
        gate.TriggerMediumImpact();
        gate.TriggerHeavyImpact();
        // A count of 1 gives a single pulse and starts no routine, so the seven triggers make
        // exactly seven pulses.
        gate.TriggerSelect(1, 0.05f);
        EXPECT_EQ(device.Pulses().size(), c.pulses ? 7u : 0u)
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", supported " << c.supported;
    }
}

TEST_F(HapticFixture, ChangeStateFlipsStoresAndLogs)
{
    Engine::LogCapture log;
    HapticWrapper& gate = Make();
    // Nothing is stored, so the gate starts switched on and the first flip turns it off.
    EXPECT_FALSE(gate.ChangeState());
    EXPECT_EQ(preferences.GetInt(HapticWrapper::HapticKey, -1), 0);
    EXPECT_TRUE(gate.ChangeState());
    EXPECT_EQ(preferences.GetInt(HapticWrapper::HapticKey, -1), 1);
    EXPECT_TRUE(log.Contains("Save haptic: False"));
    EXPECT_TRUE(log.Contains("Save haptic: True"));
    // The switch is written to the store but not flushed.
    EXPECT_EQ(preferences.FlushCount(), 0);
}

TEST_F(HapticFixture, SelectRepeatsAfterItsDelayInGameTime)
{
    HapticWrapper& gate = Make();
    // At this scale a frame of 1/60 s advances game time by 0.0225 s, so a wait of 0.05 s is over
    // after three frames, at 0.0675 s, inside the upper bound of about 0.0725 s.
    world.GetTime().timeScale = 1.35f;
    world.Frame(1.0 / 60.0);
    gate.TriggerSelect(2, 0.05f);
    for (int i = 0; i < 10; ++i)
        world.Frame(1.0 / 60.0);

    ASSERT_EQ(device.Count(HapticPulse::Selection), 2);
    const double gap = device.Pulses()[1].at.time - device.Pulses()[0].at.time;
    EXPECT_GE(gap, 0.05);
    EXPECT_LT(gap, 0.05 + 1.35 / 60.0 + 1e-9); // within one frame of game time
}

TEST_F(HapticFixture, SwitchingOffBetweenRepetitionsStopsTheRest)
{
    HapticWrapper& gate = Make();
    gate.TriggerSelect(3, 0.05f);
    // The first pulse has already gone out; the first repetition finds the gate closed and starts
    // no other, so the count stays at 1.
    gate.ChangeState();
    // Twenty frames are about 0.33 s, longer than the 0.1 s both repetitions would have needed.
    for (int i = 0; i < 20; ++i)
        world.Frame(1.0 / 60.0);
    EXPECT_EQ(device.Count(HapticPulse::Selection), 1);
}

TEST_F(HapticFixture, SuccessHeavyIsMediumThenHeavyLater)
{
    HapticWrapper& gate = Make();
    // The arguments differ from the fixed pattern on purpose: a delay of 1 s would not be over
    // within the ten frames below, about 0.17 s, and a count of 3 would give more than two pulses.
    gate.TriggerSuccessHeavy(3, 1.0f);
    for (int i = 0; i < 10; ++i)
        world.Frame(1.0 / 60.0);
    ASSERT_EQ(device.Pulses().size(), 2u);
    EXPECT_EQ(device.Pulses()[0].pulse, HapticPulse::MediumImpact);
    EXPECT_EQ(device.Pulses()[1].pulse, HapticPulse::HeavyImpact);
    EXPECT_GE(device.Pulses()[1].at.time - device.Pulses()[0].at.time, 0.05);
}

} // namespace
