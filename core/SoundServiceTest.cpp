// The sound channels: their switches as stored preferences and the effects
// fade driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/GameMusic.h"
#include "core/GameSoundFx.h"
#include "core/ICoroutineRunner.h"
#include "core/ISoundFactory.h"
#include "core/SoundService.h"
#include "core/testing/FakeStaticDataService.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"

namespace {

using CodeBase::Services::Sound::GameMusic;
using CodeBase::Services::Sound::GameSoundFx;
using CodeBase::Services::Sound::GameSoundType;

// Gives the channels a coroutine runner tied to the test's world, so a fade moves on only when the
// test calls world.Frame().
class WorldRunner final : public CodeBase::Infrastructure::ICoroutineRunner {
public:
    explicit WorldRunner(Engine::World& world)
        : _runner(world)
    {
    }
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override { return _runner.Start(std::move(routine)); }
    void StopCoroutine(const Engine::RoutineHandle& handle) override { _runner.Stop(handle); }

private:
    Engine::RoutineRunner _runner;
};

// A small mixer with what the channels need: the "SfxVolume" parameter on the effects group, and
// two snapshots that set different music levels.
Engine::AudioMixerDefinition GameMixer()
{
    Engine::AudioMixerDefinition definition;
    definition.groups = {{"Music", "Master", 0.0f}, {"Effects", "Master", 0.0f}};
    definition.parameters = {{"SfxVolume", "Effects"}};
    definition.snapshots = {{"Menu", {{"Music", 0.0f}}}, {"Race", {{"Music", -10.0f}}}};
    return definition;
}

struct SoundFixture : ::testing::Test {
    // The runner is built from the world, so the world must be declared first.
    Engine::World world;
    WorldRunner runner{world};
    Engine::MemoryPreferenceStore preferences;
    Engine::AudioMixer mixer;

    SoundFixture() { mixer.Apply(GameMixer()); }

    float SfxVolume() const
    {
        // If the mixer doesn't know the parameter the value may stay NAN, which equals nothing, so
        // the comparison fails instead of passing on a stray number.
        float value = NAN;
        mixer.GetFloat("SfxVolume", value);
        return value;
    }
};

TEST_F(SoundFixture, StoredSwitchReadsOnOnlyForOneOrNothing)
{
    struct Case {
        std::optional<int> stored;
        bool enabled;
    };
    // A missing value counts as on, so a new player hears sound; of the stored values only 1 does,
    // and 2 and -1 read as off.
    const std::vector<Case> cases = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        // Clears the previous case's value; otherwise the "nothing stored" case would depend on
        // its place in the list.
        preferences.DeleteAll();
        if (c.stored) {
            preferences.SetInt(GameSoundFx::PreferenceKeyName, *c.stored);
            preferences.SetInt(GameMusic::PreferenceKeyName, *c.stored);
        }
        // New channels for each case, because the stored switch is read in Initialize().
        GameSoundFx fx(preferences, &mixer, runner);
        GameMusic music(preferences, &mixer, "Menu", "Race");
        fx.Initialize();
        music.Initialize();
        EXPECT_EQ(fx.IsEnabled(), c.enabled) << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
        EXPECT_EQ(music.IsEnabled(), c.enabled) << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
    }
}

TEST_F(SoundFixture, SwitchesPersistWithoutFlushAndAnnounceBeforeStoring)
{
    GameMusic music(preferences, &mixer, "Menu", "Race");
    music.Initialize();

    std::vector<std::optional<int>> storedWhenAnnounced;
    // Records what the store holds while the event is being raised; HasKey tells "never stored"
    // from a stored 0.
    auto seen = music.StatusChanged().Subscribe([&] {
        storedWhenAnnounced.push_back(preferences.HasKey(GameMusic::PreferenceKeyName)
                ? std::optional<int>(preferences.GetInt(GameMusic::PreferenceKeyName))
                : std::nullopt);
    });
    music.Disable();
    music.Enable();

    ASSERT_EQ(storedWhenAnnounced.size(), 2u);
    EXPECT_EQ(storedWhenAnnounced[0], std::nullopt); // announced before the first store
    EXPECT_EQ(storedWhenAnnounced[1], 0); // the earlier value still stands while announcing
    EXPECT_EQ(preferences.GetInt(GameMusic::PreferenceKeyName), 1);
    EXPECT_EQ(preferences.FlushCount(), 0);

    // A second channel over the same store reads what the first stored.
    music.Disable();
    GameMusic again(preferences, &mixer, "Menu", "Race");
    again.Initialize();
    EXPECT_FALSE(again.IsEnabled());
}

TEST_F(SoundFixture, HandlerThatSwitchesBackDecidesWhatIsStored)
{
    GameSoundFx fx(preferences, &mixer, runner);
    fx.Initialize();
    fx.Disable();
    // Enable() raises the event, the handler calls Disable() inside it, and that stores 0. The
    // outer Enable() must then store the current state, not a fixed 1, or the veto would be lost.
    // The IsEnabled() test ends the recursion, since the nested event finds the channel already
    // off.
    auto veto = fx.StatusChanged().Subscribe([&] {
        if (fx.IsEnabled())
            fx.Disable();
    });
    fx.Enable();
    EXPECT_FALSE(fx.IsEnabled());
    EXPECT_EQ(preferences.GetInt(GameSoundFx::PreferenceKeyName, -1), 0);
}

TEST_F(SoundFixture, FadeStepsOneDecibelPerFrameDownToSilence)
{
    GameSoundFx fx(preferences, &mixer, runner);
    fx.Initialize();
    fx.Normalize();
    EXPECT_FLOAT_EQ(SfxVolume(), 6.5f);

    fx.FadeOut();
    // The first step is taken inside FadeOut() itself, so 5.5 is read before any frame has run.
    std::vector<float> levels = {SfxVolume()};
    // The limit of 200 keeps a fade that never ends from hanging the test.
    while (fx.IsFading() && levels.size() < 200) {
        world.Frame(1.0 / 60.0);
        levels.push_back(SfxVolume());
    }
    // 5.5, 4.5, ..., -80.5 on 87 frames, then -80 where it ends.
    ASSERT_EQ(levels.size(), 88u);
    EXPECT_FLOAT_EQ(levels.front(), 5.5f);
    // 86 steps down from 5.5 give -80.5, just past the floor; the last frame then sets exactly
    // -80.
    EXPECT_FLOAT_EQ(levels[86], -80.5f);
    EXPECT_FLOAT_EQ(levels.back(), -80.0f);
    // Stops before the last entry, because the final move from -80.5 to -80 goes up by half a
    // decibel.
    for (std::size_t i = 1; i < 87; ++i)
        EXPECT_FLOAT_EQ(levels[i], levels[i - 1] - 1.0f);
}

TEST_F(SoundFixture, FadeIsTimeScaleIndependent)
{
    GameSoundFx fx(preferences, &mixer, runner);
    fx.Initialize();
    // With scaled time stopped, a fade that waited on it would stay at 5.5. Here the call and two
    // frames take three steps: 6.5 to 5.5, 4.5 and 3.5. Normalize() isn't called first, so the
    // fade itself starts from 6.5.
    world.GetTime().timeScale = 0.0f;
    fx.FadeOut();
    world.Frame(1.0 / 60.0);
    world.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(SfxVolume(), 3.5f);
}

TEST_F(SoundFixture, NormalizeStopsAFadeAndASecondFadeRestartsIt)
{
    GameSoundFx fx(preferences, &mixer, runner);
    fx.Initialize();
    fx.FadeOut();
    for (int i = 0; i < 10; ++i)
        world.Frame(1.0 / 60.0);
    fx.Normalize();
    // One more frame after Normalize() shows that the old fade no longer runs; otherwise it would
    // lower the level again.
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(fx.IsFading());
    EXPECT_FLOAT_EQ(SfxVolume(), 6.5f);

    // Two fades in a row: the first is stopped, so the level falls one step a
    // frame from the top again, not two.
    fx.FadeOut();
    world.Frame(1.0 / 60.0);
    // Goes back to 5.5, and the next frame gives 4.5. Had the first fade kept running, both would
    // have lowered the level in that frame.
    fx.FadeOut();
    world.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(SfxVolume(), 4.5f);
    fx.Normalize();
    for (int i = 0; i < 5; ++i)
        world.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(SfxVolume(), 6.5f);
}

TEST_F(SoundFixture, FadeWithEffectsOffChangesNothing)
{
    // Stored before Initialize(), which reads the switch.
    preferences.SetInt(GameSoundFx::PreferenceKeyName, 0);
    GameSoundFx fx(preferences, &mixer, runner);
    fx.Initialize();
    // Normalize() sets 6.5 even with effects off, which gives the later check a known level that a
    // fade would have changed.
    fx.Normalize();
    fx.FadeOut();
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(fx.IsFading());
    EXPECT_FLOAT_EQ(SfxVolume(), 6.5f);
}

TEST_F(SoundFixture, MusicMovesBetweenItsSnapshots)
{
    GameMusic music(preferences, &mixer, "Menu", "Race");
    // Works without Initialize(), so moving between snapshots doesn't depend on the stored switch
    // having been read.
    music.PlayRace();
    ASSERT_NE(mixer.CurrentSnapshot(), nullptr);
    EXPECT_EQ(mixer.CurrentSnapshot()->Name(), "Race");
    music.PlayMenu();
    EXPECT_EQ(mixer.CurrentSnapshot()->Name(), "Menu");
}

TEST_F(SoundFixture, ServiceReadsBothSwitchesAndRefusesUnknownChannels)
{
    CodeBase::Testing::FakeStaticDataService staticData;
    staticData.Sound.MenuSnapshot = "Menu";
    staticData.Sound.RaceSnapshot = "Race";
    // Must be stored before the service is built, since its constructor reads both switches. Only
    // music is turned off, so mixing up the two keys would show.
    preferences.SetInt(GameMusic::PreferenceKeyName, 0);

    // The service needs a factory reference, but nothing tested here creates a sound.
    // CreateRaceMusicSample is left out, which compiles because the interface doesn't require it.
    struct NoFactory final : CodeBase::Services::Sound::ISoundFactory {
        Engine::Object* CreateEngineSound(Engine::Object&) override { return nullptr; }
        Engine::AudioSource* CreateBackgroundMusicSample(Engine::Object&) override { return nullptr; }
        Engine::AudioSource* CreateRaceWonSample(Engine::Object&) override { return nullptr; }
    } factory;
    // Built with a null mixer, which shows that the switches work in a run without sound output.
    CodeBase::Services::Sound::SoundService service(factory, staticData, runner, preferences, nullptr);

    EXPECT_TRUE(service.SoundFx().IsEnabled());
    EXPECT_FALSE(service.Music().IsEnabled());
    // Compares addresses, so the lookup must return the very channels the service owns.
    EXPECT_EQ(&service.GetGameSound(GameSoundType::SoundFx), &service.SoundFx());
    EXPECT_EQ(&service.GetGameSound(GameSoundType::GameMusic), &service.Music());
    EXPECT_THROW(service.GetGameSound(static_cast<GameSoundType>(7)), std::out_of_range);
}

} // namespace
