/*
 * Checks the mixer's decibel arithmetic, mostly on a bare AudioMixer and once on samples rendered
 * by an offline AudioSystem. Most cases load the same small layout, then move between its
 * snapshots or hold its exposed parameter and read group volumes back. No case waits on a clock: a
 * transition moves on only by the seconds passed to Update, so each expected value is a fixed
 * fraction of the way between two volumes.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

// The layout the game authors: effects volume exposed, music moved between a
// menu and a race snapshot.
AudioMixerDefinition GameMixer()
{
    AudioMixerDefinition d;
    // Parents come before children, so Effects must precede Engine. Together with Master this
    // makes four groups, the count later tests rely on.
    d.groups = {{"Music", "Master", 0.0f}, {"Effects", "Master", 0.0f}, {"Engine", "Effects", -3.0f}};
    d.parameters = {{"SfxVolume", "Effects"}};
    // Menu is listed first, so the mixer starts there. It names only Music, which leaves Effects
    // at the 0 dB it was made with; a fade to Race therefore takes Effects from 0 to -4.
    d.snapshots = {{"Menu", {{"Music", 0.0f}}}, {"Race", {{"Music", -20.0f}, {"Effects", -4.0f}}}};
    return d;
}

float Volume(const AudioMixer& mixer, const char* group)
{
    // The lookup result is dereferenced unchecked, so `group` must be a name in the mixer's
    // layout.
    return mixer.GroupVolume(*mixer.FindGroup(group));
}

TEST(AudioMixer, SnapshotTransitionIsHalfWayAtHalfTime)
{
    AudioMixer mixer;
    mixer.Apply(GameMixer());
    ASSERT_EQ(mixer.CurrentSnapshot(), mixer.FindSnapshot("Menu"));
    EXPECT_FLOAT_EQ(Volume(mixer, "Music"), 0.0f);

    mixer.FindSnapshot("Race")->TransitionTo(1.0f);
    EXPECT_TRUE(mixer.IsTransitioning());
    mixer.Update(0.5f);
    // Interpolation is linear in dB: Music goes 0 to -20, so half way is -10, and Effects goes 0
    // to -4, so half way is -2.
    EXPECT_FLOAT_EQ(Volume(mixer, "Music"), -10.0f);
    EXPECT_FLOAT_EQ(Volume(mixer, "Effects"), -2.0f);
    EXPECT_FLOAT_EQ(Volume(mixer, "Engine"), -3.0f); // not named by either snapshot: stays as made
    mixer.Update(0.5f);
    EXPECT_FLOAT_EQ(Volume(mixer, "Music"), -20.0f);
    EXPECT_FALSE(mixer.IsTransitioning());
    // Time beyond the end must not carry the volume past the snapshot's value.
    mixer.Update(5.0f);
    EXPECT_FLOAT_EQ(Volume(mixer, "Music"), -20.0f);
}

TEST(AudioMixer, TransitionHeardHalfWayInTheMix)
{
    AudioSystem system(AudioSettings{.sampleRate = 8000, .openDevice = false});
    system.Mixer().Apply(GameMixer());
    AudioVoice music(system);
    // Every sample of the clip is 1.0, so a rendered sample equals the gain applied to it.
    music.SetClip(AudioClip::Create("dc", 1, 8000, std::vector<float>(8000, 1.0f)));
    music.SetOutputGroup(system.Mixer().FindGroup("Music"));
    music.Play();
    system.Mixer().FindSnapshot("Race")->TransitionTo(2.0f);
    system.Update(1.0f);
    const auto mix = system.MixRender(600);
    // Samples are interleaved in pairs, so 2 * 599 is the first channel of the last of 600 frames.
    // One second of a two second fade gives -10 dB, a gain of about 0.316.
    EXPECT_NEAR(mix[2 * 599], std::pow(10.0f, -10.0f / 20.0f), 1e-4f);
}

TEST(AudioMixer, NewTransitionStartsFromWhereTheOldOneGotTo)
{
    AudioMixer mixer;
    mixer.Apply(GameMixer());
    mixer.FindSnapshot("Race")->TransitionTo(1.0f);
    mixer.Update(0.5f); // Music at -10
    mixer.FindSnapshot("Menu")->TransitionTo(1.0f);
    mixer.Update(0.5f);
    // Half way from -10 to Menu's 0 is -5. Starting from Race's full -20 would have given -10
    // instead.
    EXPECT_FLOAT_EQ(Volume(mixer, "Music"), -5.0f);

    mixer.FindSnapshot("Race")->TransitionTo(0.0f); // no time: at once
    EXPECT_FLOAT_EQ(Volume(mixer, "Music"), -20.0f);
    EXPECT_FALSE(mixer.IsTransitioning());
}

TEST(AudioMixer, SetFloatHoldsAParameterAgainstSnapshotsUntilCleared)
{
    AudioMixer mixer;
    mixer.Apply(GameMixer());
    ASSERT_TRUE(mixer.SetFloat("SfxVolume", 6.5f));
    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("SfxVolume", value));
    EXPECT_FLOAT_EQ(value, 6.5f);

    mixer.FindSnapshot("Race")->TransitionTo(1.0f);
    mixer.Update(1.0f);
    // Race asks for -4 on Effects, but the held parameter wins; Music is not held and completes
    // its fade.
    EXPECT_FLOAT_EQ(Volume(mixer, "Effects"), 6.5f);
    EXPECT_FLOAT_EQ(Volume(mixer, "Music"), -20.0f);

    // A fade runs below the floor; the value is kept as set, the sound is silent.
    mixer.SetFloat("SfxVolume", -80.5f);
    mixer.GetFloat("SfxVolume", value);
    EXPECT_FLOAT_EQ(value, -80.5f);
    // Engine is a child of Effects, so a parent gain of exactly zero silences it whatever its own
    // -3 dB says.
    EXPECT_EQ(mixer.EffectiveGain(*mixer.FindGroup("Engine")), 0.0f);

    ASSERT_TRUE(mixer.ClearFloat("SfxVolume"));
    EXPECT_FLOAT_EQ(Volume(mixer, "Effects"), -4.0f); // the race snapshot's value
}

TEST(AudioMixer, UnknownOrBadParameterValuesAreRefused)
{
    AudioMixer mixer;
    mixer.Apply(GameMixer());
    float value = 42.0f;
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));
    EXPECT_TRUE(log.Contains("Nope"));
    EXPECT_FALSE(mixer.SetFloat("SfxVolume", NAN));
    EXPECT_FALSE(mixer.GetFloat("Nope", value));
    // 42 is a marker: a failed GetFloat must leave the caller's variable as it was.
    EXPECT_FLOAT_EQ(value, 42.0f);
    EXPECT_FALSE(mixer.ClearFloat("Nope"));
    EXPECT_FLOAT_EQ(Volume(mixer, "Effects"), 0.0f);
}

TEST(AudioMixer, GainsFollowDecibelsAndTheGroupTree)
{
    // Gain is 10^(dB/20), so -20 gives 0.1 and +20 gives 10. The rows at -80 and -120 cover the
    // silent floor, and +40 shows the ceiling, sounding the same as +20.
    struct Case {
        float db;
        float gain;
    } const cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-120.0f, 0.0f}, {20.0f, 10.0f},
        {40.0f, 10.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db << " dB";

    AudioMixer mixer;
    mixer.Apply(GameMixer());
    mixer.SetFloat("SfxVolume", -6.0206f);
    // The gains multiply down the tree: Master 1, Effects 0.5, Engine about 0.708, so roughly
    // 0.354 in all.
    EXPECT_NEAR(mixer.EffectiveGain(*mixer.FindGroup("Engine")), 0.5f * std::pow(10.0f, -3.0f / 20.0f), 1e-5f);
    const auto gains = mixer.EffectiveGains();
    ASSERT_EQ(gains.size(), 4u);
    EXPECT_FLOAT_EQ(gains[0], 1.0f);
}

TEST(AudioMixer, BadDefinitionEntriesAreSkippedWithALogLine)
{
    AudioMixerDefinition d = GameMixer();
    d.groups.push_back({"Orphan", "NoSuchParent", 0.0f});
    d.groups.push_back({"Music", "Master", 0.0f});
    d.parameters.push_back({"Lost", "NoSuchGroup"});
    d.snapshots.push_back({"Race", {}});
    // Bad volumes inside a snapshot are dropped one by one and the snapshot itself survives:
    // Effects takes its -1, while Music falls back to the 0 dB it was made with.
    d.snapshots.push_back({"Odd", {{"NoSuchGroup", 1.0f}, {"Music", NAN}, {"Effects", -1.0f}}});
    AudioMixer mixer;
    LogCapture log;
    mixer.Apply(d);
    EXPECT_TRUE(log.Contains("Orphan"));
    EXPECT_TRUE(log.Contains("Lost"));
    EXPECT_EQ(mixer.FindGroup("Orphan"), nullptr);
    // Neither the orphan nor the second Music was added, so the count is still Master plus three.
    EXPECT_EQ(mixer.GroupCount(), 4);
    ASSERT_NE(mixer.FindSnapshot("Odd"), nullptr);
    EXPECT_FLOAT_EQ(mixer.FindSnapshot("Odd")->Volume(*mixer.FindGroup("Effects")), -1.0f);
    EXPECT_FLOAT_EQ(mixer.FindSnapshot("Odd")->Volume(*mixer.FindGroup("Music")), 0.0f);
}

TEST(AudioMixer, ProgrammingErrorsThrow)
{
    AudioMixer mixer, other;
    const AudioMixerGroup& music = mixer.AddGroup("Music");
    EXPECT_THROW(mixer.AddGroup("Music"), std::invalid_argument);
    // The name X is free in `other`, so the foreign parent alone causes the throw.
    EXPECT_THROW(other.AddGroup("X", music), std::invalid_argument);
    EXPECT_THROW(other.ExposeParameter("P", music), std::invalid_argument);
    mixer.ExposeParameter("MusicVolume", music);
    EXPECT_THROW(mixer.ExposeParameter("MusicVolume", music), std::invalid_argument);
    mixer.AddSnapshot("A");
    EXPECT_THROW(mixer.AddSnapshot("A"), std::invalid_argument);
    // B is a new name here, so AddSnapshot succeeds and the exception comes from SetVolume being
    // given another mixer's group.
    EXPECT_THROW(other.AddSnapshot("B").SetVolume(music, 0.0f), std::invalid_argument);
}

} // namespace
} // namespace Engine
