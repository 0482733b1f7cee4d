// The car's sound: the engine model's rpm and gears frame by frame, the
// binder and the sound-effects switch, tyres, afterburner, hits, gear clunk
// and coin chime.
#include "cars/CarSound.h"

#include <gtest/gtest.h>

#include "cars/CarCoinCollector.h"
#include "cars/CarSoundRig.h"
#include "cars/CarSoundWrapper.h"
#include "cars/CarTesting.h"
#include "core/IGameSoundReadOnly.h"
#include "core/ISoundFactory.h"
#include "engine/audio/EngineSound.h"

namespace CodeBase::Cars::Core {
namespace {

using namespace Testing;

class FakeSoundFx final : public Services::Sound::IGameSoundReadOnly {
public:
    bool IsEnabled() const override { return enabled; }
    Engine::Event<>& StatusChanged() override { return changed; }
    void Set(bool on)
    {
        // The flag changes before the event fires, so a listener that asks IsEnabled gets the new
        // state.
        enabled = on;
        changed();
    }
    // Tests may set this directly to choose the starting state without raising the event.
    bool enabled = true;
    Engine::Event<> changed;
};

class FakeSoundFactory final : public Services::Sound::ISoundFactory {
public:
    Engine::Object* CreateEngineSound(Engine::Object& parent) override
    {
        // Counted so that a test can tell whether an engine start asked for a synthesiser at all.
        ++created;
        Engine::Object* object = parent.GetWorld().CreateObject("EngineSound", &parent);
        // The hub searches the instance for this component; without it the rpm would go nowhere.
        object->AddComponent<Engine::EngineSound>();
        return object;
    }
    Engine::AudioSource* CreateBackgroundMusicSample(Engine::Object&) override { return nullptr; }
    Engine::AudioSource* CreateRaceWonSample(Engine::Object&) override { return nullptr; }
    int created = 0;
};

class CarSoundTest : public CarWorldTest {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    // A car whose speed and fever the test sets (a remote car never
    // measures its own), with its sounds bound.
    CarSoundTest()
    {
        CarObjectOptions options;
        options.PlaceholderWheels = true;
        // These must be on the car before the rig is added below, since the rig makes the coin
        // chime only when it finds a collector.
        options.Companions = [](Engine::Object& o) {
            o.AddComponent<FakeDriverProgress>();
            o.AddComponent<CarCoinCollector>();
        };
        car = &CarObjectBuilder::Build(world, nullptr, options);
        car->SetModelFactory(nullptr);
        car->SetupAsRemote(SetupAt({0, 1, 0}), std::nullopt, false);
        // All clips are null here, so the tests look at volumes, pitches and counters instead of
        // actual playback.
        wrapper = &CarSoundRig::Add(*car, CarSoundClips{});
        hub = wrapper->_carSound.Get();
    }

    // Kept out of the constructor so that a test can set the effects switch before the wrapper
    // first reads it.
    void Bind() { wrapper->Construct(factory, soundFx); }
    void Drive(float speed, float fever = 0.0f, float drift = 0.0f) { car->SetDisplayState(speed, 0, 0, drift, fever); }
    CarEngineModel& Engine() { return *hub->_engineModel.Get(); }
    int Gear() { return hub->Transmission()->Gear(); }
    void Frames(int count) { world.RunFrames(count, Frame); }

    CarController* car = nullptr;
    CarSoundWrapper* wrapper = nullptr;
    CarSound* hub = nullptr;
    FakeSoundFx soundFx;
    FakeSoundFactory factory;
};

TEST_F(CarSoundTest, TheEngineWarmsUpThenClimbsTheGearsFrameByFrame)
{
    Bind();
    Drive(10.0f);
    car->StartEngine();
    ASSERT_NE(hub->EngineSoundObject(), nullptr);
    int shifts = 0;
    auto heard = hub->Transmission()->GearChanged.Subscribe([&] { ++shifts; });
    int warmFrames = 0;
    // The limit of 100 frames turns an engine that never leaves neutral into a failed check
    // instead of an endless loop.
    while (Gear() == 0 && warmFrames < 100) {
        Frames(1);
        ++warmFrames;
    }
    int expectedFrames = 0; // progress 0.02 a frame, summed in single precision: about 50
    // Repeats the additions in float so that rounding near 1 affects this count as it does the
    // model's.
    for (float p = 0.0f; p < 1.0f; p += 0.02f)
        ++expectedFrames;
    EXPECT_EQ(warmFrames, expectedFrames);
    EXPECT_EQ(shifts, 0); // leaving neutral makes no clunk
    EXPECT_TRUE(Engine().ThrottleOpen());

    // First gear at speed 10: 49.14 rpm a frame up to 6000.
    float rpm = Engine().Rpm();
    Frames(1);
    EXPECT_NEAR(Engine().Rpm() - rpm, 49.14f, 1e-3f);
    // The frame that crosses the threshold still ends in first gear; the shift comes on the frame
    // after the loop. The tolerance is wider than above because floats near 6000 are about 0.0005
    // apart.
    while (Engine().Rpm() < CarEngineModel::ShiftThreshold) {
        rpm = Engine().Rpm();
        Frames(1);
        ASSERT_EQ(Gear(), 1);
        ASSERT_NEAR(Engine().Rpm() - rpm, 49.14f, 2e-3f);
    }
    // The shift: target rpm - 2500 - 2500 / 4.914, down 260 a frame, throttle closed.
    const float atShift = Engine().Rpm();
    const float target = atShift - 2500.0f - 2500.0f / 4.914f;
    Frames(1);
    EXPECT_EQ(Gear(), 2);
    EXPECT_EQ(shifts, 1);
    EXPECT_FALSE(Engine().ThrottleOpen());
    EXPECT_NEAR(Engine().Rpm(), atShift - 260.0f, 1e-2f);
    int drops = 1;
    while (!Engine().ThrottleOpen()) {
        rpm = Engine().Rpm();
        Frames(1);
        // The throttle may open on the last drop itself or on a later frame. A frame that began at
        // or below the target and opened the throttle is therefore not counted as a drop.
        if (!Engine().ThrottleOpen() || rpm > target) {
            ASSERT_NEAR(Engine().Rpm(), rpm - 260.0f, 1e-2f);
            ++drops;
        }
    }
    // The fall is 2500 + 508.75 = 3008.75 from whatever rpm the shift began at, so it takes 12
    // drops of 260. They end about 111 below the target, inside the two limits that follow.
    EXPECT_EQ(drops, static_cast<int>(std::ceil((atShift - target) / 260.0f)));
    EXPECT_LE(Engine().Rpm(), target);
    EXPECT_GT(Engine().Rpm(), target - 260.0f);

    // Second gear climbs by 22.68 a frame; on to the last gear, clunking at each shift.
    rpm = Engine().Rpm();
    Frames(1);
    EXPECT_NEAR(Engine().Rpm() - rpm, 22.68f, 1e-2f);
    for (int i = 0; i < 3000 && Gear() < 4; ++i)
        Frames(1);
    EXPECT_EQ(Gear(), 4);
    // One clunk each for 1 to 2, 2 to 3 and 3 to 4.
    EXPECT_EQ(shifts, 3);

    // The synthesiser follows the model.
    auto* synth = hub->EngineSoundObject()->GetComponent<Engine::EngineSound>();
    Frames(1);
    // Exact equality is right here: the hub passes the rpm on unchanged, late in the same frame.
    EXPECT_EQ(synth->CurrentRpm(), Engine().Rpm());
}

TEST_F(CarSoundTest, TheLastGearEasesTowardsSpeedAndFeverAndCoastsAfterTheFinish)
{
    Bind();
    car->StartEngine();
    Drive(33.0f);
    // Reaching fourth gear is not enough, as the shift into it first drops the rpm with the
    // throttle closed. Easing starts when the throttle opens again.
    for (int i = 0; i < 3000 && !(Gear() == 4 && Engine().ThrottleOpen()); ++i)
        Frames(1);
    ASSERT_EQ(Gear(), 4);
    struct Case {
        float speed, fever, rpm;
    };
    // Speeds 33 and 40 share one target, which checks the upper cap. The last case checks half
    // that speed with full fever.
    const Case cases[] = {{33.0f, 0.0f, 6700.0f}, {40.0f, 0.0f, 6700.0f}, {16.5f, 1.0f, 3886.0f}};
    for (const Case& c : cases) {
        Drive(c.speed, c.fever);
        const float before = Engine().Rpm();
        Frames(1);
        // A fifth of the gap closes each frame: going from 6700 to 3886, the first frame lands
        // near 6137.
        EXPECT_NEAR(Engine().Rpm(), before + (c.rpm - before) * 0.2f, 0.5f);
        // After 81 frames in all only 0.8 to the power 81 of the gap is left, about a
        // hundred-millionth, so the rpm has settled.
        Frames(80);
        EXPECT_NEAR(Engine().Rpm(), c.rpm, 0.5f) << c.speed;
    }
    car->Finished();
    const float before = Engine().Rpm();
    Frames(10);
    // Coasting loses 15 rpm a frame, whatever the speed still set on the car.
    EXPECT_NEAR(Engine().Rpm(), before - 150.0f, 1e-2f);
    // From about 3736 the coast to 1000 takes some 183 frames, so 1000 frames also prove that it
    // stops there. The tolerance is one step of 15.
    Frames(1000);
    EXPECT_NEAR(Engine().Rpm(), 1000.0f, 15.0f);
}

TEST_F(CarSoundTest, TheEffectsSwitchDecidesTheEngineAndTheHub)
{
    // Set before binding, so the hub must come up switched off without any change event.
    soundFx.enabled = false;
    Bind();
    EXPECT_FALSE(hub->GetObject()->ActiveSelf());
    car->StartEngine();
    EXPECT_EQ(factory.created, 0);
    soundFx.Set(true); // too late for this race
    EXPECT_TRUE(hub->GetObject()->ActiveSelf());
    EXPECT_EQ(hub->EngineSoundObject(), nullptr);
    car->StartEngine(); // the next race
    EXPECT_EQ(factory.created, 1);
    car->Initialized(); // set up again: back to rest, no synthesiser
    // Runs a frame first, so the rest state is shown to survive an update and not just the reset.
    Frames(1);
    EXPECT_EQ(hub->EngineSoundObject(), nullptr);
    EXPECT_EQ(Engine().Rpm(), 0.0f);
    EXPECT_EQ(Gear(), 0);
}

TEST_F(CarSoundTest, TyresSquealOnlyAboveTheSkidThreshold)
{
    Bind();
    car->StartEngine();
    auto& tires = *hub->_tiresSound.Get();
    // Drift equal to the threshold gives a target of exactly 0, so the squeal can be compared with
    // 0 without a tolerance.
    Drive(20.0f, 0.0f, 0.1f);
    Frames(30);
    EXPECT_EQ(tires.SkidValue(), 0.0f);
    Drive(20.0f, 0.5f, 0.6f);
    Frames(1);
    EXPECT_NEAR(tires.SkidValue(), 0.5f * 0.15f, 1e-6f);
    Frames(200);
    // The rig leaves the tyres' own master volume of 0.7 in place, so a settled squeal of 0.5
    // plays at 0.35.
    EXPECT_NEAR(tires.Source()->Volume(), 0.5f * 0.7f, 1e-3f);
    EXPECT_NEAR(tires.Source()->Pitch(), 1.0f + 0.5f * 0.11f + 0.5f * 0.5f * 0.16f, 1e-3f);
}

TEST_F(CarSoundTest, HitsPickTheirBandAndRespectTheCooldown)
{
    using Samples = std::vector<HitSoundSample>;
    // The widths add up, so the bands cover impacts to 50, to 150 and beyond.
    const Samples bands = {{1.0f, 50.0f, nullptr, 0.4f}, {1.0f, 100.0f, nullptr, 0.4f}, {1.0f, 200.0f, nullptr, 0.4f}};
    EXPECT_EQ(CollisionSound::SampleIndexFor(bands, 30.0f), 0);
    EXPECT_EQ(CollisionSound::SampleIndexFor(bands, 120.0f), 1);
    EXPECT_EQ(CollisionSound::SampleIndexFor(bands, 400.0f), 2);
    EXPECT_EQ(CollisionSound::SampleIndexFor({}, 400.0f), -1);
    // 120 / 100 + 0.3 is over 1 and gets clamped. The next line asks a band about an impact below
    // its own range, which still works: 20 / 200 + 0.3.
    EXPECT_FLOAT_EQ(bands[1].GetVolume(120.0f), 1.0f);
    EXPECT_FLOAT_EQ(bands[2].GetVolume(20.0f), 0.4f);

    Bind();
    auto& hits = *hub->GetObject()->GetComponent<CollisionSound>();
    // Replaces the rig's bands so that the volumes below follow from round numbers with every
    // master at 1.
    hits._samples = bands;
    hits.OnImpact(14.9f);
    // Just under the threshold of 15, so the source keeps the volume 0 it was made with.
    EXPECT_EQ(hits.Source()->Volume(), 0.0f);
    hits.OnImpact(20.0f);
    // First band: 20 / 50 + 0.3 = 0.7.
    EXPECT_FLOAT_EQ(hits.Source()->Volume(), 0.7f);
    Frames(18); // 0.3 s
    hits.OnImpact(200.0f);
    EXPECT_FLOAT_EQ(hits.Source()->Volume(), 0.7f); // still cooling down
    // Makes 25 frames since the first hit, about 0.417 s. Stopping at 24 would land on the 0.4 s
    // limit itself, where rounding decides.
    Frames(7);
    hits.OnImpact(200.0f);
    EXPECT_FLOAT_EQ(hits.Source()->Volume(), 1.0f);
}

TEST_F(CarSoundTest, TheAfterburnerFollowsTheFeverAndLightsOnce)
{
    Bind();
    auto& afterburner = *hub->_afterburnerSound.Get();
    // Called here because only the afterburner's Initialize lowers the ignition pitch from 1.
    hub->Initialize();
    EXPECT_FLOAT_EQ(afterburner.Ignition()->Pitch(), 0.7f);
    auto& fever = *car->FeverMode();
    fever.SetReplayState(1.0f, true); // fever value 1, Started
    // The flame has no clip in this fixture, so a source that is not playing is accepted too.
    EXPECT_TRUE(afterburner.Flame()->IsPlaying() || afterburner.Flame()->Clip() == nullptr);
    Frames(1);
    EXPECT_NEAR(afterburner.FlameValue(), 0.15f, 1e-6f);
    EXPECT_NEAR(afterburner.Flame()->Pitch(), 1.0f + 0.15f * 0.45f, 1e-6f);
    // 0.8 is the master volume the rig gives the afterburner; the flame strength stays at 1.
    EXPECT_NEAR(afterburner.Flame()->Volume(), 0.8f * 0.15f, 1e-6f);
}

TEST_F(CarSoundTest, GearClunksAndCoinChimesFollowTheirEvents)
{
    Bind();
    auto& clunk = *hub->_transmissionSound.Get();
    // The range fits both a drawn pitch and the plain 1 used without a random source.
    EXPECT_GE(clunk.Source()->Pitch(), 0.8f);
    EXPECT_LE(clunk.Source()->Pitch(), 1.2f);
    hub->Transmission()->ShiftUp(); // out of neutral: silent
    hub->Transmission()->ShiftUp();
    // Plays counts handler calls, so the check works with null clips.
    EXPECT_EQ(clunk.Plays(), 1);
    auto& chime = *hub->GetObject()->GetComponent<CoinsCollectSound>();
    // Raises the collector's event directly, with no coin in the world.
    car->GetComponent<CarCoinCollector>()->Collected();
    EXPECT_EQ(chime.Plays(), 1);
    soundFx.Set(false); // parts stop listening with the hub switched off
    car->GetComponent<CarCoinCollector>()->Collected();
    EXPECT_EQ(chime.Plays(), 1);
}

TEST(CarSoundContent, EveryCarClipLoadsAndIsShortAndAudible)
{
    for (std::string_view path : {CarSoundClips::TyreSquealPath, CarSoundClips::IgnitionPath,
             CarSoundClips::FlamePath, CarSoundClips::HitLightPath, CarSoundClips::HitMediumPath,
             CarSoundClips::HitHeavyPath, CarSoundClips::CoinPath, CarSoundClips::GearShiftPath}) {
        SCOPED_TRACE(path);
        // The paths carry no extension, so it is added here, and the clip is read straight from
        // the data folder without an asset database.
        auto clip = Engine::AudioClip::Load(std::string(SKYPORT_DATA_DIR) + "/" + std::string(path) + ".wav");
        // A missing clip must end the test here, as the lines below dereference it.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.1f);
        EXPECT_LT(clip->Length(), 2.0f);
        double energy = 0.0;
        float peak = 0.0f;
        for (float sample : clip->Samples()) {
            energy += static_cast<double>(sample) * sample;
            peak = std::max(peak, std::fabs(sample));
        }
        // Root mean square level: it catches a clip that is nearly silent apart from a short peak.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.1);
        EXPECT_LT(peak, 1.0f); // no clipping
    }
}

} // namespace
} // namespace CodeBase::Cars::Core
