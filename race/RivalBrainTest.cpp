// The rival's catch-up rule and steering rule.

#include <gtest/gtest.h>

#include "cars/CarObjectBuilder.h"
#include "cars/CarTesting.h"
#include "cars/IStuntDriver.h"
#include "cars/StuntAI.h"
#include "cars/TricksRotation.h"
#include "engine/random/Random.h"
#include "race/DriverProgress.h"

#include <cmath>

#include "race/RivalBrain.h"
#include "race/RouteSteering.h"

namespace {

using CodeBase::Race::RivalBrain;

struct CatchUpCase {
    const char* name;
    float playerShare;
    float ownShare;
    bool slowdown;
    float gap; // the clamped gap the rule uses
    float targetAssistShare; // target = base + this x assist
};

class RivalCatchUp : public ::testing::TestWithParam<CatchUpCase> { };

TEST_P(RivalCatchUp, ClampsTheGapAndAimsAtItsShareOfTheAssist)
{
    const CatchUpCase& c = GetParam();
    constexpr float base = 0.95f;
    constexpr float assist = 0.6f;
    const RivalBrain::CatchUp step = RivalBrain::CatchUpTarget(c.playerShare, c.ownShare, base, assist, c.slowdown);
    EXPECT_NEAR(step.gap, c.gap, 1e-5f);
    EXPECT_NEAR(step.target, base + c.targetAssistShare * assist, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Gaps, RivalCatchUp,
    ::testing::Values(
        // g = 1.9 x (player - own)
        CatchUpCase{"PlayerFarAheadWithSlowdown", 0.9f, 0.1f, true, 0.77f, 0.77f},
        CatchUpCase{"PlayerFarAheadWithoutSlowdown", 0.9f, 0.1f, false, 0.8f, 0.8f},
        CatchUpCase{"PlayerFarBehindWithSlowdown", 0.0f, 0.6f, true, -0.77f, -0.231f},
        CatchUpCase{"PlayerJustBehindWithSlowdown", 0.3f, 0.4f, true, -0.19f, -0.057f},
        CatchUpCase{"PlayerFarBehindWithoutSlowdown", 0.0f, 0.6f, false, 0.06f, 0.06f},
        CatchUpCase{"PlayerSlightlyAheadWithoutSlowdown", 0.2f, 0.1f, false, 0.19f, 0.19f},
        CatchUpCase{"LevelWithSlowdown", 0.5f, 0.5f, true, 0.0f, 0.0f},
        CatchUpCase{"LevelWithoutSlowdown", 0.5f, 0.5f, false, 0.06f, 0.06f},
        CatchUpCase{"BrokenShareWithSlowdown", std::nanf(""), 0.5f, true, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<CatchUpCase>& info) { return std::string(info.param.name); });

TEST(RouteSteering, AFullAngleErrorSteersFullyAtItsBoostedRate)
{
    // 72 degrees against a 57-degree range is full steering; from rest the
    // rate is 0.015 x (1 + 2.8 + 5.4) = 0.138.
    const float s = CodeBase::Race::RouteSteering::Smooth(0.0f, 72.0f, 57.0f, 0.015f);
    EXPECT_NEAR(s, 0.015f * 9.2f, 1e-6f);
    EXPECT_NEAR(CodeBase::Race::RouteSteering::Smooth(0.0f, -72.0f, 57.0f, 0.015f), -0.015f * 9.2f, 1e-6f);
    // A steady error converges on its own share of full steering.
    float steady = 0.0f;
    for (int i = 0; i < 2000; ++i)
        steady = CodeBase::Race::RouteSteering::Smooth(steady, 28.5f, 57.0f, 0.015f);
    EXPECT_NEAR(steady, 0.5f, 1e-4f);
    // A broken angle or range steers nowhere new.
    EXPECT_FLOAT_EQ(CodeBase::Race::RouteSteering::Smooth(0.25f, std::nanf(""), 57.0f, 0.015f), 0.25f - 0.25f * 0.015f * (1.0f + 5.4f * 0.25f));
    EXPECT_TRUE(std::isfinite(CodeBase::Race::RouteSteering::Smooth(0.0f, 10.0f, 0.0f, 0.015f)));
}

} // namespace

namespace {

using CodeBase::Cars::Core::CarController;

// A rival on a flat road with its stunts beside it, as the race builds it.
class RivalStunts : public CodeBase::Cars::Core::Testing::CarWorldTest { };

TEST_F(RivalStunts, TheStuntsSteeringOffsetJoinsTheRivalsSteering)
{
    MakeRoad();
    Engine::Random random(3);
    CodeBase::Cars::Core::CarObjectOptions options;
    options.Name = "Rival";
    options.IsPlayer = false;
    options.PlaceholderWheels = true;
    options.Companions = [](Engine::Object& car) {
        car.AddComponent<CodeBase::Race::DriverProgress>();
        car.AddComponent<CodeBase::Race::RivalBrain>();
        car.AddComponent<CodeBase::Cars::Core::TricksRotation>();
    };
    CarController& car = CodeBase::Cars::Core::CarObjectBuilder::Build(world, nullptr, options);
    car.SetModelFactory(nullptr);
    auto& stunt = car.GetObject()->AddComponent<CodeBase::Cars::Core::StuntAI>();
    stunt.Construct(random);
    auto* brain = car.GetComponent<CodeBase::Race::RivalBrain>();
    car.Construct(nullptr);
    brain->Initialize(SetupAt({0.0f, 0.5f, 10.0f}), false, 0.0f, nullptr, random);
    EXPECT_EQ(car.GetComponent<CodeBase::Cars::Core::IStuntDriver>(), brain) << "the stunts find their driver";

    int raceStarted = 0;
    auto started = brain->RaceStarted.Subscribe([&raceStarted] { ++raceStarted; });
    brain->DisplayCar();
    brain->StartRace();
    EXPECT_EQ(raceStarted, 1);
    Steps(5);
    // No route: the driver's own steering rests at 0, so the input is the
    // stunt's offset alone, turned the car's way.
    stunt.SteeringOffset = 0.3f;
    Steps(1);
    EXPECT_FLOAT_EQ(car.Input().Current().Steering, -(brain->SteeringAngle() + 0.3f));
    EXPECT_FLOAT_EQ(brain->SteeringAngle(), 0.0f);
}

} // namespace
