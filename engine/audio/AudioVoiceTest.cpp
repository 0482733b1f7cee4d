/*
 * Checks AudioVoice by rendering known clips through MixRender and reading single samples of the
 * result. Constant clips show gain and length, ramps show the playback position, and an Ogg
 * fixture compares streamed with fully decoded playback. Most cases share a fixture whose system
 * has no device, so time moves only when a test renders and frame counts are exact. The last test
 * covers which files AudioClip chooses to stream.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {
namespace {

// Used for both the clips and the mix unless a test says otherwise, so at pitch 1 one clip frame
// is one output frame.
constexpr int Rate = 8000;

std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = Rate)
{
    return AudioClip::Create("dc", 1, rate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// A mono clip whose sample i is i / 1000: the mix shows where playback is.
std::shared_ptr<const AudioClip> Ramp(int frames, int rate = Rate)
{
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[i] = static_cast<float>(i) / 1000.0f;
    return AudioClip::Create("ramp", 1, rate, std::move(s));
}

// The mix is interleaved stereo: frame 10 has its left sample at index 20 and its right at 21.
float Left(const std::vector<float>& mix, int frame)
{
    return mix[static_cast<std::size_t>(frame) * 2];
}
float Right(const std::vector<float>& mix, int frame)
{
    return mix[static_cast<std::size_t>(frame) * 2 + 1];
}

// Frames until the mix falls silent for good.
int SoundingFrames(const std::vector<float>& mix)
{
    // Searches backwards so that a silent gap in the middle does not count as the end. Only the
    // left side is examined, and a mix that is silent throughout gives 0.
    for (int f = static_cast<int>(mix.size() / 2) - 1; f >= 0; --f)
        if (Left(mix, f) != 0.0f)
            return f + 1;
    return 0;
}

class AudioVoiceTest : public testing::Test {
protected:
    // Built before the test body and destroyed after it, so voices local to a test unregister
    // while the system still exists.
    AudioSystem system{AudioSettings{.sampleRate = Rate, .openDevice = false}};
};

TEST_F(AudioVoiceTest, PlaysAClipToItsEndAndStops)
{
    AudioVoice source(system);
    source.SetClip(Constant(0.5f, 100));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    const auto mix = system.MixRender(300);
    EXPECT_FLOAT_EQ(Left(mix, 0), 0.5f);
    EXPECT_FLOAT_EQ(Right(mix, 0), 0.5f); // mono feeds both sides
    EXPECT_FLOAT_EQ(Left(mix, 98), 0.5f);
    EXPECT_EQ(SoundingFrames(mix), 100);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(system.ActiveVoiceCount(), 0);
}

TEST_F(AudioVoiceTest, LoopingClipKeepsPlaying)
{
    AudioVoice source(system);
    source.SetClip(Ramp(100));
    source.SetLoop(true);
    source.Play();
    const auto mix = system.MixRender(250);
    EXPECT_FLOAT_EQ(Left(mix, 100), 0.0f); // wrapped to the start
    // Frame 249 is two full loops of 100 plus 49, so it reads sample 49, which is 0.049.
    EXPECT_FLOAT_EQ(Left(mix, 249), 0.049f);
    EXPECT_TRUE(source.IsPlaying());
    // The position wraps with the loop: after 250 frames it is 50, not 250.
    EXPECT_NEAR(source.Time(), 50.0f / Rate, 1e-6f);
}

TEST_F(AudioVoiceTest, PitchAndClipRateSetThePlaybackSpeed)
{
    // Each output frame advances the clip by clipRate / Rate * pitch frames. The last case steps 2
    // * 1.5 = 3, so output frame 33 reads clip frame 99 and still sounds, which makes 34 frames.
    struct Case {
        int clipRate;
        float pitch;
        int expectedFrames; // output frames a 100-frame clip lasts
    } const cases[] = {
        {Rate, 1.0f, 100},
        {Rate, 2.0f, 50},
        {Rate, 0.5f, 200},
        {Rate / 2, 1.0f, 200},
        {Rate * 2, 1.5f, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip rate " << c.clipRate << " pitch " << c.pitch);
        // Scoped to the loop body: the destructor removes the voice, so one case cannot sound in
        // the next.
        AudioVoice source(system);
        source.SetClip(Constant(0.25f, 100, c.clipRate));
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_EQ(SoundingFrames(system.MixRender(400)), c.expectedFrames);
    }
}

TEST_F(AudioVoiceTest, ResamplingInterpolatesBetweenSamples)
{
    AudioVoice source(system);
    source.SetClip(Ramp(100));
    source.SetPitch(0.5f);
    source.Play();
    const auto mix = system.MixRender(10);
    EXPECT_NEAR(Left(mix, 1), 0.0005f, 1e-6f); // half way between samples 0 and 1
    // At half speed output frame 5 is at position 2.5, between 0.002 and 0.003.
    EXPECT_NEAR(Left(mix, 5), 0.0025f, 1e-6f);
}

TEST_F(AudioVoiceTest, VolumeChangesRampAcrossOneBlock)
{
    AudioVoice source(system);
    source.SetClip(Constant(1.0f, 4000));
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(Left(system.MixRender(256), 0), 0.5f); // a start jumps straight to its volume
    source.SetVolume(0.1f);
    const auto mix = system.MixRender(512);
    // Ten frames in, the gain must lie strictly between the old 0.5 and the new 0.1; by frame 300
    // the ramp is over.
    EXPECT_GT(Left(mix, 10), 0.1f); // still on its way down: no click
    EXPECT_LT(Left(mix, 10), 0.5f);
    EXPECT_FLOAT_EQ(Left(mix, 300), 0.1f);
}

TEST_F(AudioVoiceTest, PauseHoldsThePlaceAndStopRewinds)
{
    AudioVoice source(system);
    source.SetClip(Ramp(1000));
    source.Play();
    system.MixRender(40);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // These 100 frames must not move the position: it stays at 40, so the first sample after
    // UnPause is 0.040.
    EXPECT_EQ(SoundingFrames(system.MixRender(100)), 0);
    EXPECT_NEAR(source.Time(), 40.0f / Rate, 1e-6f);
    source.UnPause();
    EXPECT_FLOAT_EQ(Left(system.MixRender(1), 0), 0.040f);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    source.SetTime(0.01f); // 80 frames
    source.Play();
    // Had Play kept the position set above, this sample would be 0.080.
    EXPECT_FLOAT_EQ(Left(system.MixRender(1), 0), 0.0f); // Play starts from the beginning
}

TEST_F(AudioVoiceTest, OneShotsLayerAndStopWithTheSource)
{
    AudioVoice source(system);
    source.SetVolume(0.5f);
    source.PlayOneShot(Constant(0.4f, 100));
    source.PlayOneShot(Constant(0.4f, 50), 0.5f);
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(source.IsPlaying());
    auto mix = system.MixRender(200);
    // Both one-shots sound here: 0.5 * 0.4 = 0.2 plus 0.5 * 0.5 * 0.4 = 0.1. By frame 70 the
    // 50-frame one has ended and 0.2 remains.
    EXPECT_FLOAT_EQ(Left(mix, 10), 0.5f * 0.4f + 0.5f * 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(Left(mix, 70), 0.2f);
    EXPECT_EQ(SoundingFrames(mix), 100);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(Constant(0.4f, 100));
    source.Stop();
    // Stop drops a one-shot even before any of it has been rendered.
    EXPECT_EQ(SoundingFrames(system.MixRender(100)), 0);
}

TEST_F(AudioVoiceTest, StereoClipsKeepTheirSidesAndTheMixIsLimited)
{
    AudioVoice stereo(system);
    stereo.SetClip(AudioClip::Create("lr", 2, Rate, {0.25f, -0.5f, 0.25f, -0.5f}));
    stereo.Play();
    // Two frames use up the stereo clip, so it adds nothing to the limiter check below.
    auto mix = system.MixRender(2);
    EXPECT_FLOAT_EQ(Left(mix, 1), 0.25f);
    EXPECT_FLOAT_EQ(Right(mix, 1), -0.5f);

    AudioVoice a(system), b(system);
    for (AudioVoice* s : {&a, &b}) {
        s->SetClip(Constant(0.8f, 10));
        s->Play();
    }
    // The two sources sum to 1.6, and the mix is held at 1.0.
    EXPECT_FLOAT_EQ(Left(system.MixRender(1), 0), 1.0f);
}

TEST_F(AudioVoiceTest, GroupsScaleTheirSources)
{
    AudioMixer& mixer = system.Mixer();
    // A level of -6.0206 dB is a gain of 10^(-6.0206 / 20), or about 0.5.
    const AudioMixerGroup& music = mixer.AddGroup("Music", -6.0206f);
    AudioVoice source(system);
    source.SetClip(Constant(1.0f, 1000));
    source.SetOutputGroup(&music);
    source.Play();
    EXPECT_NEAR(Left(system.MixRender(1), 0), 0.5f, 1e-4f);

    mixer.ExposeParameter("MasterVolume", mixer.Master());
    mixer.SetFloat("MasterVolume", -6.0206f);
    // Reads the last of 300 frames so that the gain change has settled: 0.5 for the group times
    // 0.5 for the master.
    EXPECT_NEAR(Left(system.MixRender(300), 299), 0.25f, 1e-4f);

    // A group of an unrelated mixer cannot route anywhere: the master plays it.
    AudioMixer other;
    // A level of -40 dB is a gain of 0.01, so the 0.5 expected below shows that only the master's
    // gain applies.
    const AudioMixerGroup& stray = other.AddGroup("Stray", -40.0f);
    source.SetOutputGroup(&stray);
    EXPECT_NEAR(Left(system.MixRender(300), 299), 0.5f, 1e-4f);

    source.SetMute(true);
    EXPECT_EQ(Left(system.MixRender(300), 299), 0.0f);
    // Only 901 of the clip's 1000 frames have been rendered by now, so the voice is still playing
    // and merely muted.
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioVoiceLifetime, SourceOutlivingItsSystemIsHarmless)
{
    auto system = std::make_unique<AudioSystem>(AudioSettings{.sampleRate = Rate, .openDevice = false});
    const AudioMixerGroup& group = system->Mixer().AddGroup("Fx");
    AudioVoice source(*system);
    source.SetClip(Constant(0.5f, 10));
    source.Play();
    // The voice's own reference keeps the core and its mutex alive, so the calls below still have
    // something to lock.
    system.reset();
    source.SetOutputGroup(&group); // its mixer is gone; the source must not look at it
    source.Play();
    source.SetVolume(0.2f);
    EXPECT_TRUE(source.IsPlaying()); // nothing mixes it any more
}

TEST_F(AudioVoiceTest, BadSettingsAreClampedOrIgnored)
{
    AudioVoice source(system);
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    // A value that is not finite keeps the previous setting. That is why the infinite pitch below
    // leaves 0 instead of becoming the upper limit of 3.
    source.SetVolume(NAN);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetPitch(-2.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), 0.0f);
    source.SetPitch(INFINITY);
    EXPECT_FLOAT_EQ(source.Pitch(), 0.0f);
    source.Play(); // no clip: stops by itself
    // Play marks the voice as playing even without a clip; it takes a render to stop it.
    system.MixRender(1);
    EXPECT_FALSE(source.IsPlaying());
}

// A file that cannot be opened gives an empty vector, which the caller has to check for.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A streamed clip sounds exactly as the same file decoded whole: played on
// across its decoding chunks and round its loop, moved to a new time, and as
// a one-shot.
TEST_F(AudioVoiceTest, AStreamedClipMixesExactlyAsTheFileDecodedWhole)
{
    const auto bytes = ReadFile(std::filesystem::path(SKYPORT_SOURCE_DIR) / "engine/audio/testdata/tone441.ogg");
    ASSERT_FALSE(bytes.empty());
    const auto whole = AudioClip::DecodeOgg(bytes, "whole");
    const auto streamed = AudioClip::StreamOgg(bytes, "streamed");
    ASSERT_TRUE(whole && streamed);
    ASSERT_TRUE(streamed->IsStreamed());
    EXPECT_TRUE(streamed->Samples().empty());
    EXPECT_EQ(streamed->Frames(), whole->Frames());
    ASSERT_GT(whole->Frames(), 4096) << "the fixture spans more than one decoding chunk";

    // Each voice gets a system of its own, so the two mixes can be compared float for float.
    AudioSystem other{AudioSettings{.sampleRate = Rate, .openDevice = false}};
    AudioVoice a(system), b(other);
    a.SetClip(whole);
    b.SetClip(streamed);
    for (AudioVoice* v : {&a, &b}) {
        v->SetLoop(true);
        v->Play();
    }
    EXPECT_EQ(system.MixRender(Rate), other.MixRender(Rate)) << "a second: round the loop four times";
    // A jump outside the chunk decoded last makes the stream seek instead of reading on.
    a.SetTime(0.1f);
    b.SetTime(0.1f);
    EXPECT_EQ(system.MixRender(300), other.MixRender(300)) << "after a jump";
    // Silences the looping clips so that the next render holds the one-shots alone. The streamed
    // one-shot opens its own decoder, apart from the one SetClip opened.
    a.Stop();
    b.Stop();
    a.PlayOneShot(whole);
    b.PlayOneShot(streamed);
    // Half a second outlasts the quarter-second tone, so the one-shot has ended when IsPlaying is
    // checked.
    EXPECT_EQ(system.MixRender(Rate / 2), other.MixRender(Rate / 2)) << "a one-shot, to its end";
    EXPECT_FALSE(b.IsPlaying());
}

TEST(AudioClipStreaming, LongOggFilesAreStreamedAndUnreadableOnesRefused)
{
    // The race music (30 s) and the win jingle (4.8 s) are kept compressed;
    // a firework burst (3 s) and the quarter-second tone are decoded.
    const std::filesystem::path source(SKYPORT_SOURCE_DIR);
    const auto music = AudioClip::Load(source / "data/Sound/Music/Race.ogg");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_NEAR(music->Length(), 30.0f, 0.1f);
    const auto jingle = AudioClip::Load(source / "data/Sound/Music/RaceWon.ogg");
    ASSERT_TRUE(jingle);
    EXPECT_TRUE(jingle->IsStreamed());
    EXPECT_NEAR(jingle->Length(), 4.8f, 0.1f);
    for (const char* file : {"data/Sound/Fireworks/Burst.ogg", "engine/audio/testdata/tone441.ogg"}) {
        const auto decoded = AudioClip::Load(source / file);
        ASSERT_TRUE(decoded) << file;
        EXPECT_FALSE(decoded->IsStreamed()) << file;
        EXPECT_FALSE(decoded->Samples().empty()) << file;
    }

    // Starts with the Ogg page marker, so the marker alone must not be enough for a clip to be
    // accepted.
    std::vector<std::uint8_t> garbage = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(AudioClip::StreamOgg(garbage, "garbage"), nullptr);
    EXPECT_EQ(AudioClip::StreamOgg({}, "empty"), nullptr);
}

} // namespace
} // namespace Engine
