/*
 * Runs sound components in a real World against an AudioSystem without a device, then judges them
 * by rendered samples and active voice counts. The fixture registers the AudioSubsystem before a
 * test creates objects, because a source looks for its audio system when it wakes. The last test
 * leaves the subsystem out to show that components then accept calls and stay silent.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

constexpr int Rate = 8000;

// A world whose sound components play into an offline audio system.
class AudioSceneTest : public testing::Test {
protected:
    // Declared before `world` so that it is destroyed after it: the world's subsystem and voices
    // refer to this system.
    AudioSystem audio{AudioSettings{.sampleRate = Rate, .openDevice = false}};
    World world;
    // Rate samples at Rate Hz make exactly one second of constant 0.5, so a measured level is 0.5
    // times the gains.
    std::shared_ptr<const AudioClip> tone = AudioClip::Create("tone", 1, Rate, std::vector<float>(Rate, 0.5f));

    void SetUp() override { world.AddSubsystem(std::make_unique<AudioSubsystem>(world, audio)); }
    // Returns the first channel of the last of 300 frames. Each call renders a new block.
    float Level() { return audio.MixRender(300)[2 * 299]; }
};

TEST_F(AudioSceneTest, SourcePlaysOnlyWhileItsObjectIsActive)
{
    Object* object = world.CreateObject("Tyres");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(tone);
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 0.5 from the clip times a volume of 0.5.
    EXPECT_NEAR(Level(), 0.25f, 1e-5f);

    object->SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play(); // an inactive source stays silent
    source.PlayOneShot(tone);
    EXPECT_EQ(Level(), 0.0f);

    object->SetActive(true);
    EXPECT_FALSE(source.IsPlaying()); // not playing on awake unless asked
    // The flag is read only in OnEnable, so setting it starts nothing by itself; the source has to
    // be disabled and enabled again.
    source.SetPlayOnAwake(true);
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSceneTest, SettingsMadeBeforeWakingApplyWhenItWakes)
{
    const AudioMixerGroup& music = audio.Mixer().AddGroup("Music", -6.0206f);
    Object* object = world.CreateObject("BackMusic_Sample");
    // Deactivated before the component is added, so the settings below are made while no voice
    // exists and must be carried over on waking.
    object->SetActive(false);
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(tone);
    source.SetOutputGroup(&music);
    source.SetVolume(3.0f); // clamped, awake or not
    // Clamps to 0, which the next call replaces with normal pitch.
    source.SetPitch(-1.0f);
    source.SetPitch(1.0f);
    source.SetPlayOnAwake(true);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_FALSE(source.IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // The clip's 0.5 is halved by the group's -6.0206 dB; volume 3 counts as 1.
    EXPECT_NEAR(Level(), 0.25f, 1e-4f);
}

TEST_F(AudioSceneTest, DestroyedSourcesLeaveTheMix)
{
    Object* object = world.CreateObject("Hit");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(tone);
    source.Play();
    EXPECT_EQ(audio.ActiveVoiceCount(), 1);
    world.Destroy(object);
    // One frame is run so that the destruction has been carried out before voices are counted.
    world.RunFrames(1);
    EXPECT_EQ(audio.ActiveVoiceCount(), 0);
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioSceneTest, EngineSoundFollowsItsObjectAndInputs)
{
    Object* hub = world.CreateObject("CarSound");
    auto& engine = hub->AddComponent<EngineSound>(*EngineSoundSettings::Preset("V8Classic"));
    engine.SetCurrentRpm(3000.0f);
    engine.SetThrottle(true);
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_FLOAT_EQ(engine.CurrentRpm(), 3000.0f);
    double energy = 0.0;
    for (float v : audio.MixRender(800))
        energy += double(v) * v;
    // 800 frames of two channels are 1600 samples, so this is the mean square; 1e-4 corresponds to
    // an RMS level of 0.01.
    EXPECT_GT(energy / 1600.0, 1e-4); // audibly running
    engine.SetSettings(*EngineSoundSettings::Preset("Truck"));
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_EQ(engine.Settings().name, "Truck");
    hub->SetActive(false);
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_EQ(audio.ActiveVoiceCount(), 0);
}

TEST_F(AudioSceneTest, SnapshotsAdvanceInRealTimeWithTheWorld)
{
    AudioMixerDefinition mixer;
    mixer.groups = {{"Music"}};
    mixer.snapshots = {{"Menu", {}}, {"Race", {{"Music", -20.0f}}}};
    audio.Mixer().Apply(mixer);
    world.GetTime().timeScale = 0.0f; // slow motion must not hold up a music fade
    audio.Mixer().FindSnapshot("Race")->TransitionTo(1.0f);
    world.RunFrames(30);
    // -10 is half of the one second fade, so the 30 frames must add up to half a second of
    // unscaled time. The tolerance absorbs rounding in the summed steps.
    EXPECT_NEAR(audio.Mixer().GroupVolume(*audio.Mixer().FindGroup("Music")), -10.0f, 0.05f);
}

TEST(AudioSceneSilent, AWorldWithoutAudioAcceptsEverything)
{
    // A plain TEST, since the fixture would register audio. Find gives null here, so Awake makes
    // no voice.
    World world;
    Object* object = world.CreateObject("Quiet");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(AudioClip::Create("x", 1, Rate, {0.1f}));
    source.Play();
    source.PlayOneShot(source.Clip());
    source.SetTime(1.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    auto& engine = object->AddComponent<EngineSound>();
    engine.SetCurrentRpm(5000.0f);
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_EQ(AudioSubsystem::Find(world), nullptr);
}

} // namespace
} // namespace Engine
