/*
 * Exercises a whole AudioSystem in three set-ups: SDL's dummy device, a driver name that cannot be
 * opened, and no device requested. The first lets the device consume the mix while the main thread
 * changes the sources; the others look at the rendered mix, the sample rate and the log.
 * SDL_AUDIODRIVER has to be set before the system is constructed, so the device tests declare
 * their AudioDriver first.
 */
#include "engine/audio/AudioSystem.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/EngineSoundSynth.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name)
    {
        // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            _old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver()
    {
        if (_old)
            setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was unset, so the destructor removes it instead of leaving an empty
    // value behind.
    std::optional<std::string> _old;
};

TEST(AudioSystem, RunsOnTheDummyDriver)
{
    AudioDriver driver("dummy");
    auto system = std::make_unique<AudioSystem>();
    ASSERT_TRUE(system->IsDeviceOpen());
    EXPECT_EQ(system->SampleRate(), 48000);

    auto clip = AudioClip::Create("tone", 1, 48000, std::vector<float>(4800, 0.1f));
    auto source = std::make_unique<AudioVoice>(*system);
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    EngineSoundSynth engine(*system, EngineSoundSettings::PresetAt(9));
    engine.Play();
    for (int frame = 0; frame < 10; ++frame) {
        engine.SetCurrentRpm(1000.0f + 500.0f * frame);
        engine.SetThrottle(frame % 2 == 0);
        system->Update(1.0f / 60.0f);
    }
    system->SetPaused(true);
    system->SetPaused(false);
    EXPECT_TRUE(source->IsPlaying());
    // The device thread stops before the sources go.
    system.reset();
    // The voice shares ownership of the core, so its destructor can still lock and unregister
    // after the system is gone.
    source.reset();
}

TEST(AudioSystem, WithoutAnyDeviceItRunsSilentlyAndStillMixes)
{
    AudioDriver driver("no-such-driver");
    LogCapture log;
    AudioSystem system;
    EXPECT_FALSE(system.IsDeviceOpen());
    EXPECT_TRUE(log.Contains("running silent"));

    AudioVoice source(system);
    source.SetClip(AudioClip::Create("dc", 1, 48000, std::vector<float>(10, 0.5f)));
    source.Play();
    const auto mix = system.MixRender(20);
    ASSERT_EQ(mix.size(), 40u);
    EXPECT_FLOAT_EQ(mix[0], 0.5f);
    // Index 38 is the left side of frame 19, past the clip's 10 frames.
    EXPECT_FLOAT_EQ(mix[38], 0.0f);
    EXPECT_TRUE(system.MixRender(0).empty());
}

TEST(AudioSystem, OutOfRangeSampleRateFallsBack)
{
    LogCapture log;
    AudioSystem system(AudioSettings{.sampleRate = 100, .openDevice = false});
    EXPECT_EQ(system.SampleRate(), 48000);
    EXPECT_TRUE(log.Contains("sample rate"));
}

} // namespace
} // namespace Engine
