// The music under the main camera: both loops play, a win interrupts them
// with the jingle and fades them back in, and with music off nothing moves.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/IGameSoundReadOnly.h"
#include "core/ISoundFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/MusicPresenter.h"

namespace {

// At this rate the loop clip of 8000 samples lasts one second and the jingle of 800 a tenth.
constexpr int Rate = 8000;
constexpr double Frame = 1.0 / 60.0;

// Builds real audio sources under the given parent from generated clips of constant level, so the
// tests can ask them whether they play and how loud.
struct Clips final : CodeBase::Services::Sound::ISoundFactory {
    std::shared_ptr<const Engine::AudioClip> loop
        = Engine::AudioClip::Create("loop", 1, Rate, std::vector<float>(Rate, 0.25f));
    std::shared_ptr<const Engine::AudioClip> jingle
        = Engine::AudioClip::Create("jingle", 1, Rate, std::vector<float>(Rate / 10, 0.5f));

    // One flag decides both looping and starting: the two loops play as soon as they are made,
    // while the jingle plays once and waits for its Play call.
    Engine::AudioSource* Make(Engine::Object& parent, const char* name, std::shared_ptr<const Engine::AudioClip> clip,
        bool playing)
    {
        Engine::Object* object = parent.GetWorld().CreateObject(name, &parent);
        auto& source = object->AddComponent<Engine::AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(playing);
        if (playing)
            source.Play();
        return &source;
    }
    Engine::Object* CreateEngineSound(Engine::Object&) override { return nullptr; }
    Engine::AudioSource* CreateBackgroundMusicSample(Engine::Object& parent) override
    {
        return Make(parent, "BackMusic_Sample", loop, true);
    }
    Engine::AudioSource* CreateRaceWonSample(Engine::Object& parent) override
    {
        return Make(parent, "RaceWon_Sample", jingle, false);
    }
    Engine::AudioSource* CreateRaceMusicSample(Engine::Object& parent) override
    {
        return Make(parent, "RaceMusic_Sample", loop, true);
    }
};

// Setting the flag raises nothing. A test that changes it has to invoke the event too, or the
// presenter does not follow.
struct Channel final : CodeBase::Services::Sound::IGameSoundReadOnly {
    bool enabled = true;
    Engine::Event<> changed;
    bool IsEnabled() const override { return enabled; }
    Engine::Event<>& StatusChanged() override { return changed; }
};

struct MusicScene : ::testing::Test {
    // No device is opened, so sound advances only when a test mixes it. Declared before the world,
    // the audio system also outlives the subsystem that refers to it.
    Engine::AudioSystem audio{Engine::AudioSettings{.sampleRate = Rate, .openDevice = false}};
    Engine::World world;
    Clips clips;
    Channel channel;
    MusicPresenter* presenter = nullptr;

    void SetUp() override
    {
        world.AddSubsystem(std::make_unique<Engine::AudioSubsystem>(world, audio));
        presenter = &world.CreateObject("MusicPresenter")->AddComponent<MusicPresenter>();
        presenter->Construct(clips, channel);
        // The first frame runs the presenter's Start, which makes the sources, so Construct has to
        // come before it.
        world.Frame(Frame);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            world.Frame(Frame);
            // Each frame mixes 133 samples, 8000 / 60 rounded down. Six frames give 798 of the
            // jingle's 800, so it ends in the seventh, within the eight the win test waits.
            audio.MixRender(Rate / 60);
        }
    }
};

TEST_F(MusicScene, BothLoopsPlayFromTheStart)
{
    // Asserted, because the lines below go through these pointers.
    ASSERT_NE(presenter->BackgroundMusic(), nullptr);
    ASSERT_NE(presenter->RaceMusic(), nullptr);
    EXPECT_TRUE(presenter->BackgroundMusic()->IsPlaying());
    EXPECT_TRUE(presenter->RaceMusic()->IsPlaying());
    EXPECT_FALSE(presenter->RaceWonSample()->IsPlaying());
}

TEST_F(MusicScene, AWinStopsBothLoopsForTheJingleThenFadesThemBackToFullVolume)
{
    presenter->OnRaceWon();
    EXPECT_TRUE(presenter->RaceWonSample()->IsPlaying());
    EXPECT_FALSE(presenter->BackgroundMusic()->IsPlaying());
    EXPECT_FALSE(presenter->RaceMusic()->IsPlaying());
    // The jingle lasts a tenth of a second: six frames.
    Frames(8);
    EXPECT_FALSE(presenter->RaceWonSample()->IsPlaying());
    EXPECT_TRUE(presenter->BackgroundMusic()->IsPlaying());
    EXPECT_TRUE(presenter->RaceMusic()->IsPlaying());
    // The loops restart from silence and gain 0.1 a frame, so full volume so soon would mean that
    // they skipped the fade.
    EXPECT_LT(presenter->RaceMusic()->Volume(), 1.0f);
    // Two frames more than the ten steps of a whole fade. The volume is capped at 1, so it can be
    // compared exactly.
    Frames(12);
    EXPECT_EQ(presenter->BackgroundMusic()->Volume(), 1.0f);
    EXPECT_EQ(presenter->RaceMusic()->Volume(), 1.0f);
}

TEST_F(MusicScene, WithMusicOffAWinPlaysNoJingleAndLeavesTheLoopsAlone)
{
    channel.enabled = false;
    // Makes the presenter deactivate its object, as a switch in the settings would.
    channel.changed.Invoke();
    presenter->OnRaceWon();
    EXPECT_FALSE(presenter->RaceWonSample()->IsPlaying());
    // A restore would have set the volume to 0 first, so a full volume with no frame run shows
    // that none began.
    EXPECT_EQ(presenter->BackgroundMusic()->Volume(), 1.0f);
    EXPECT_EQ(presenter->RaceMusic()->Volume(), 1.0f);
}

} // namespace
