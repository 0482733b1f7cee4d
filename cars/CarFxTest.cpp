// A car model's smoke, fire and trails: what each step emits, where the
// emitters sit, and the burning-wreck ramp.
#include "cars/CarFx.h"

#include <gtest/gtest.h>

#include "cars/CarExplosionTemplate.h"
#include "cars/CarTesting.h"

namespace CodeBase::Cars::Core {
namespace {

using namespace Testing;

// Each test gets its own world and builds cars through the normal setup path, so the effects under
// test are those a race model really receives. Cars are kept in creation order, and `cars.back()`
// is the one made last.
class CarFxTest : public CarWorldTest {
protected:
    // A copy car (its speed, drift and fever are set by the test) with a
    // model of the shipped catalogue.
    CarFx& CarWithModel(Data::CarModelId model, bool bonus = false, bool player = false)
    {
        CarController& car = MakeCar("Car", player);
        car.SetModelFactory(content.factory.get());
        CarSetup setup = SetupAt({x, 1, 0});
        // Spaces the cars 10 units apart so that several in one test do not overlap.
        x += 10.0f;
        // Has to be set before SetupAsRemote, because the effects work out their strength once,
        // while the model is being built.
        setup.IsBonusTrack = bonus;
        const Data::RemoteCarData look(model, Data::CarColorId::Red, 0, Data::SpoilerId::Undefined, 0, 0);
        car.SetupAsRemote(setup, look, true);
        cars.push_back(&car);
        return *car.CurrentCarModel()->GetComponentInChildren<CarFx>(true);
    }

    Engine::ParticleSystem& Smoke(CarFx& fx) { return *fx._smokeFx->_smokeFx.Get(); }
    Engine::ParticleSystem& Fire(CarFx& fx) { return *fx._fireFx->_fireFx.Get(); }

    CarContent content;
    std::vector<CarController*> cars;
    float x = 0.0f;
};

// Drives one car through several states and checks the whole chain, from the car's values through
// the two effect values to the particle settings.
TEST_F(CarFxTest, EachStepTurnsDriftFeverAndSpeedIntoSmokeAndFire)
{
    CarFx& fx = CarWithModel(Data::CarModelId::Corsair69);
    CarController& car = *cars.back();
    EXPECT_FLOAT_EQ(fx.Strength(), 0.6f * 0.85f);
    car.PlayRaceFx(); // the first race start lights the emitters at rate 0
    EXPECT_TRUE(Smoke(fx).IsPlaying());
    EXPECT_TRUE(Fire(fx).IsPlaying());

    struct Case {
        float speed, drift, fever;
        float smoke, fire;
    };
    // The strength is 0.51, so drift 0.5 at full speed gives 0.255, and 5 m/s halves that to
    // 0.1275. At 30 m/s the speed factor is clamped to 1, leaving 0.51 for both values.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, 0.0f, 0.0f}, // standing still: nothing whatever the values
        {20.0f, 0.5f, 0.0f, 0.255f, 0.0f},
        {5.0f, 0.5f, 0.0f, 0.1275f, 0.0f}, // half strength at half of 10 m/s
        {30.0f, 1.0f, 1.0f, 0.51f, 0.51f},
    };
    for (const Case& c : cases) {
        car.SetDisplayState(c.speed, 0, 0, c.drift, c.fever);
        // The values change only in a physics step, so one must run before they are read.
        Steps(1);
        EXPECT_NEAR(fx.SmokeValue(), c.smoke, 1e-5f);
        EXPECT_NEAR(fx.FireValue(), c.fire, 1e-5f);
        const TiresSmokeFx& smoke = *fx._smokeFx;
        // The largest sum in the table is 1.02, below the 1.2 cap, so the cap itself is left to
        // the next test.
        const float s = smoke._smokeScaleCurve.Evaluate(std::min(c.smoke + c.fire, 1.2f));
        EXPECT_FLOAT_EQ(Smoke(fx).main.startLifetimeMultiplier, s);
        EXPECT_FLOAT_EQ(Smoke(fx).main.startSizeMultiplier, std::clamp(s, 0.18f, 0.52f));
        EXPECT_FLOAT_EQ(Smoke(fx).emission.rateOverTime, std::ceil(s) * 50.0f);
        const float f = std::min(c.fire, 1.0f);
        EXPECT_FLOAT_EQ(Smoke(fx).main.startColor.a, 1.0f + (smoke._smokeDarkColor.a - 1.0f) * f);
        // A fire value of 0.51 rounds up to 1, hence the full 90 a second.
        EXPECT_FLOAT_EQ(Fire(fx).emission.rateOverTime, c.fire > 0.0f ? 90.0f : 0.0f);
        EXPECT_TRUE(Fire(fx).IsPlaying()); // no fire is rate 0, never a stop
    }
}

// Calls Play directly with a sum of 1.5 and runs no physics step afterwards, which would overwrite
// the result. A fire value of 1 also takes the colour all the way to the dark one.
TEST_F(CarFxTest, SmokeAndFireAboveTheCapReadTheCurveAtItsEnd)
{
    TiresSmokeFx& smoke = *CarWithModel(Data::CarModelId::Corsair69)._smokeFx;
    smoke.Play(0.5f, 1.0f);
    const float atCap = smoke._smokeScaleCurve.Evaluate(1.2f);
    EXPECT_FLOAT_EQ(smoke._smokeFx->main.startLifetimeMultiplier, atCap);
    EXPECT_FLOAT_EQ(smoke._smokeFx->emission.rateOverTime, std::ceil(atCap) * 50.0f);
    EXPECT_FLOAT_EQ(smoke._smokeFx->main.startColor.r, smoke._smokeDarkColor.r);
}

TEST_F(CarFxTest, EmittersSitBehindTheRearAxleAndTrailsOutsideTheWheels)
{
    // One four-wheeler and one bike cover both axle offsets and both trail rules.
    for (auto [model, offset, wheels] :
        {std::tuple{Data::CarModelId::Corsair69, 0.5f, 4}, {Data::CarModelId::MotoSport, 0.1f, 2}}) {
        CarFx& fx = CarWithModel(model, true, false);
        const Engine::Vector3 rear = fx._wheels->GetRearWheelLocalPosition();
        EXPECT_FLOAT_EQ(fx.AxisOffsetZ(), offset);
        EXPECT_FLOAT_EQ(fx._smokeFx->GetTransform().LocalPosition().z, rear.z + offset);
        EXPECT_FLOAT_EQ(fx._fireFx->GetTransform().LocalPosition().y, 0.3f);
        EXPECT_FLOAT_EQ(fx._smokeFx->_smokeFx->shape.radius, std::fabs(rear.x) + 0.05f);
        EXPECT_FLOAT_EQ(fx.Strength(), 0.6f); // a bonus track: no reduction
        // Expected places come from the model's own wheels, so the test holds if the model's
        // dimensions change.
        const auto positions = fx._wheels->GetWheelsLocalPositions();
        // Stops the test on a wrong count, as the loop below indexes the trails by wheel.
        ASSERT_EQ(static_cast<int>(fx._wheelTrails->Trails().size()), wheels);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const float x = fx._wheelTrails->Trails()[i]->GetTransform().LocalPosition().x;
            const float expected = wheels > 3 ? positions[i].x + (positions[i].x >= 0 ? 0.165f : -0.165f) : positions[i].x;
            EXPECT_FLOAT_EQ(x, expected);
        }
    }
}

// Counts how many frames change the fire before it settles, then checks that it stays there. A
// second car covers a ramp that has nothing to do.
TEST_F(CarFxTest, ABurningWreckRampsUpAndHolds)
{
    CarFx& fx = CarWithModel(Data::CarModelId::Corsair69);
    cars.back()->PlayRaceFx();
    fx.PlayFire(1.0f);
    EXPECT_FALSE(fx.Enabled());
    int frames = 1; // the first step runs at once
    float last = Fire(fx).main.startLifetimeMultiplier;
    // The limit of 40 keeps the loop finite if the ramp never settles.
    while (frames < 40) {
        world.RunFrames(1, 1.0 / 60.0);
        if (Fire(fx).main.startLifetimeMultiplier == last)
            break;
        last = Fire(fx).main.startLifetimeMultiplier;
        ++frames;
    }
    // Step 22 reaches 22 x 0.045 = 0.99 and the next would be 1.035, past the strength of 1. With
    // the step at 0 that makes 23.
    EXPECT_EQ(frames, 23); // v = 0, 0.045, ... 0.99
    EXPECT_NEAR(last, 0.99f, 1e-4f);
    world.RunFrames(10, 1.0 / 60.0);
    EXPECT_NEAR(Fire(fx).main.startLifetimeMultiplier, 0.99f, 1e-4f); // held

    // Values already above the strength: only the per-step update stops.
    CarFx& hot = CarWithModel(Data::CarModelId::Corsair69);
    cars.back()->PlayRaceFx();
    cars.back()->SetDisplayState(30.0f, 0, 0, 1.0f, 1.0f);
    Steps(1);
    const float before = Smoke(hot).main.startLifetimeMultiplier;
    // The last step left both values at 0.51, above 0.35, so the ramp plays nothing. A single Play
    // from it would have changed the lifetime compared below.
    hot.PlayFire(0.35f);
    world.RunFrames(5, 1.0 / 60.0);
    EXPECT_FALSE(hot.Enabled());
    EXPECT_FLOAT_EQ(Smoke(hot).main.startLifetimeMultiplier, before);
}

TEST_F(CarFxTest, AnEffectObjectRemovesItselfAfterItsDuration)
{
    Engine::Object* boom = world.CreateObject("Explosion");
    boom->AddComponent<AutoRemoveFx>()._duration = 1.0f;
    // The handle reads null once the object is destroyed, whereas the raw pointer would dangle.
    auto handle = Engine::MakeHandle(boom);
    // 55 frames are about 0.92 s, just short of the 1 s duration; the 10 after them bring it to
    // about 1.08 s.
    world.RunFrames(55, 1.0 / 60.0);
    EXPECT_NE(handle.Get(), nullptr);
    world.RunFrames(10, 1.0 / 60.0);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(CarFxTest, AnExplosionBurstsAndClearsItselfAway)
{
    Engine::Object* boom = world.Instantiate(*CarExplosionTemplate::Shared());
    ASSERT_NE(boom, nullptr);
    auto handle = Engine::MakeHandle(boom);
    world.RunFrames(3, 1.0 / 60.0);
    int particles = 0;
    for (const auto* system : boom->GetComponentsInChildren<Engine::ParticleSystem>())
        particles += system->ParticleCount();
    // The three bursts hold 28 + 40 + 18 = 86 particles. After 3 frames, 0.05 s, none has reached
    // the shortest lifetime of 0.35 s.
    EXPECT_GT(particles, 60);
    // 2.5 s is 150 frames, and the 5 extra leave room for the removal to take effect.
    world.RunFrames(static_cast<int>(CarExplosionTemplate::Lifetime * 60.0f) + 5, 1.0 / 60.0);
    EXPECT_EQ(handle.Get(), nullptr);
}

} // namespace
} // namespace CodeBase::Cars::Core
