/*
 * Checks how a built car's body, wheels, spoilers, paint and rims react to changes, using display
 * models, a bare template instance and race models. The fixture makes one car model with simple
 * numbers, so expected wheel places can be worked out by hand. Tests either build a car through
 * CarModelBuilder or instantiate the library's template directly, then look up its components and
 * compare their state after a change. The order of calls matters in several of them, as wheel
 * places and rim colours carry over from earlier calls.
 */
#include "cars/CarBody.h"

#include <gtest/gtest.h>

#include "cars/CarModelBuilder.h"
#include "cars/CarModelLibrary.h"
#include "cars/CarPaint.h"
#include "cars/CarSpoiler.h"
#include "cars/CarTesting.h"
#include "cars/CarWheels.h"
#include "cars/Rims.h"
#include "cars/Wheel.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

namespace CodeBase::Cars::Core {
namespace {

using Engine::Vector3;
using Testing::CarWorldTest;

// One model with the left wheels at x = -0.8, kits that push them out by
// 0.05 m each, and two spoilers.
class CarBodyTest : public CarWorldTest {
protected:
    // The model data is filled in before the library receives a pointer to it, and the library and
    // colours are ready before the builder is made from them. A Track of 1.6 puts the wheels 0.8
    // either side of the middle.
    CarBodyTest()
    {
        CarBodyParameters body;
        body.Model = Data::CarModelId::Zenith;
        body.Width = 1.8f;
        body.Track = 1.6f;
        body.KitWheelOffset = 0.05f;
        model.CarModel = Data::CarModelId::Zenith;
        model.Prefab = "Cars/Models/Zenith";
        model.DefaultRims = Data::WheelRimId::Zenith;
        model.BodyKits = {StaticData::CarPartData(0), StaticData::CarPartData(1), StaticData::CarPartData(2)};
        model.Spoilers.DefaultSpoiler = Data::SpoilerId::StockZenith;
        model.Spoilers.AvailableSpoilers = {Data::SpoilerId::Shop3, Data::SpoilerId::Shop4};
        library = std::make_unique<CarModelLibrary>(
            std::vector<CarBodyParameters>{body}, std::vector<const StaticData::CarModelData*>{&model});
        data.CarColors = {{Data::CarColorId::Red, Engine::Color(0.8f, 0.1f, 0.1f), ""},
            {Data::CarColorId::Blue, Engine::Color(0.1f, 0.1f, 0.8f), ""}};
        data.CustomColors = {Engine::Color(0.2f, 0.9f, 0.2f)};
        colors.Initialize(StaticData::CarColorsData{"", data.CarColors, data.CustomColors, {}, 1});
        builder = std::make_unique<CarModelBuilder>(*library, colors);
    }

    // A new podium object is made per call, so a test can show two cars side by side without their
    // sharing a parent.
    Engine::Object* Display(const Data::CarData& record)
    {
        return builder->BuildDisplayModel(world.CreateObject("Podium"), model, record);
    }
    // The values come in pairs, a left wheel followed by its mirrored twin, so indices 0 and 2 are
    // left wheels and 1 and 3 are right ones.
    static std::vector<float> WheelXs(CarWheels& wheels)
    {
        std::vector<float> xs;
        for (const Vector3& p : wheels.GetWheelsLocalPositions())
            xs.push_back(p.x);
        return xs;
    }

    // Declaration order matters from here down: members are destroyed in reverse, so the builder
    // goes before the library and colours it was made from, and the library before the model data
    // it was given a pointer to.
    struct {
        std::vector<StaticData::CarColor> CarColors;
        std::vector<Engine::Color> CustomColors;
    } data;
    StaticData::CarModelData model;
    Engine::Random random{5};
    CarColorProvider colors{nullptr, random};
    std::unique_ptr<CarModelLibrary> library;
    std::unique_ptr<CarModelBuilder> builder;
};

TEST_F(CarBodyTest, KitOffsetsPushWheelsOutFromWhereTheyWereAuthored)
{
    Data::CarData record(model.CarModel);
    Engine::Object* shown = Display(record);
    auto& body = *shown->GetComponentInChildren<CarBody>(true);
    auto& wheels = *shown->GetComponentInChildren<CarWheels>(true);
    // Stops the test here if a kit is lacking, since the loop below indexes three of them.
    ASSERT_EQ(body.BodiesCount(), 3);

    struct Step {
        int bodyId;
        int shownKit;
        float leftX;
    };
    // The steps run in order on one car, so each starts from the shift the previous one left
    // behind. Kit 2 should give -0.8 - 2 * 0.05 = -0.9 whatever came before it.
    const Step steps[] = {
        {1, 1, -0.85f}, // 0.05 out; the mirrored twin at 0.85
        {1, 1, -0.85f}, // repeated: no creep
        {2, 2, -0.9f}, // from the authored place, not -0.95
        {5, 0, -0.8f}, // out of range: kit 0 and its offsets
        {-1, 0, -0.8f},
    };
    for (const Step& s : steps) {
        body.SetBodyKit(s.bodyId);
        EXPECT_EQ(body.CurrentBodyKit(), s.shownKit);
        const auto kits = body.BodyKits();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(kits[static_cast<std::size_t>(i)]->GetObject()->ActiveSelf(), i == s.shownKit);
        const std::vector<float> xs = WheelXs(wheels);
        ASSERT_EQ(xs.size(), 4u);
        EXPECT_NEAR(xs[0], s.leftX, 1e-5f) << s.bodyId;
        EXPECT_NEAR(xs[1], -s.leftX, 1e-5f) << s.bodyId;
        EXPECT_NEAR(xs[2], s.leftX, 1e-5f) << s.bodyId;
    }
}

TEST_F(CarBodyTest, ShiftBeforeSetupMovesOnlyTheAuthoredWheels)
{
    // The template is instantiated directly because a car from Display already has its four
    // wheels, and this test needs the moment before Setup.
    Engine::Object* instance = world.Instantiate(*library->ModelTemplate(model.CarModel), world.CreateObject("Podium"));
    auto& wheels = *instance->GetComponentInChildren<CarWheels>(true);
    wheels.ShiftWheels(0.05f, 0.1f);
    EXPECT_TRUE(wheels.Wheels().empty());
    wheels.Setup();
    std::vector<float> xs = WheelXs(wheels);
    // The first argument of ShiftWheels moves the first pair and the second argument the other:
    // -0.8 - 0.05 = -0.85 and -0.8 - 0.1 = -0.9. The twins made by Setup mirror those shifted
    // places.
    const float expected[] = {-0.85f, 0.85f, -0.9f, 0.9f};
    ASSERT_EQ(xs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(xs[static_cast<std::size_t>(i)], expected[i], 1e-5f);
    wheels.Setup(); // once only
    EXPECT_EQ(wheels.Wheels().size(), 4u);
    wheels.ShiftWheels(0.0f, 0.0f);
    xs = WheelXs(wheels);
    // The mirrored twins recorded their first place at the mirror of the shifted one.
    EXPECT_NEAR(xs[0], -0.8f, 1e-5f);
    // In the kit test a twin returns to 0.8 at zero offset; here it stays at 0.85, because the
    // shift came before Setup.
    EXPECT_NEAR(xs[1], 0.85f, 1e-5f);
}

TEST_F(CarBodyTest, SpoilersByIdAndUnusedPartsGone)
{
    Data::CarData record(model.CarModel);
    Engine::Object* shown = Display(record);
    auto& body = *shown->GetComponentInChildren<CarBody>(true);
    EXPECT_EQ(body.DefaultSpoiler, Data::SpoilerId::StockZenith);
    // The model's default spoiler comes on top of the two available ones.
    ASSERT_EQ(body.Spoilers().size(), 3u);
    const auto visible = [&body] {
        int n = 0;
        for (CarSpoiler* s : body.Spoilers())
            n += s->GetObject()->ActiveSelf() ? 1 : 0;
        return n;
    };
    body.TrySetSpoiler(Data::SpoilerId::Shop4);
    EXPECT_EQ(visible(), 1);
    body.TrySetSpoiler(Data::SpoilerId::None);
    EXPECT_EQ(visible(), 0);
    // Two spoilers with one id both show.
    body.Spoilers()[0]->Id = Data::SpoilerId::Shop3;
    body.TrySetSpoiler(Data::SpoilerId::Shop3);
    EXPECT_EQ(visible(), 2);

    CarController& car = MakeCar();
    record.BodyId = 1;
    record.SpoilerId = Data::SpoilerId::Shop3;
    Engine::Object* race = builder->BuildRaceModel(car, model, record);
    world.RunFrames(1); // destruction lands at the end of a frame
    auto& raceBody = *race->GetComponentInChildren<CarBody>(true);
    // The race body has let go of its lists, yet the chosen kit and spoiler must remain in the
    // object tree. That is why the counts below search the tree and do not ask the body.
    EXPECT_EQ(raceBody.BodiesCount(), 0);
    EXPECT_TRUE(raceBody.Spoilers().empty());
    EXPECT_EQ(race->GetComponentsInChildren<CarBodyKit>(true).size(), 1u);
    EXPECT_EQ(race->GetComponentsInChildren<CarSpoiler>(true).size(), 1u);
    raceBody.SetBodyKit(2); // nothing left to switch
    EXPECT_EQ(race->GetComponentsInChildren<CarBodyKit>(true).size(), 1u);
}

TEST_F(CarBodyTest, PaintIsPerModelAndUniqueModelsKeepTheirs)
{
    Data::CarData red(model.CarModel);
    red.ColorId = Data::CarColorId::Red;
    Data::CarData custom(model.CarModel);
    custom.ColorId = Data::CarColorId::Custom;
    custom.ColorIndex = 7; // clamped to the one custom colour
    Engine::Object* a = Display(red);
    Engine::Object* b = Display(custom);
    const auto& paintA = a->GetComponentInChildren<CarPaint>(true)->PaintMaterial();
    const auto& paintB = b->GetComponentInChildren<CarPaint>(true)->PaintMaterial();
    // Both cars come from the same template, so a shared material would let the second paint
    // recolour the first.
    ASSERT_NE(paintA, paintB);
    EXPECT_EQ(paintA->GetMainColor(), Engine::Color(0.8f, 0.1f, 0.1f));
    EXPECT_EQ(paintB->GetMainColor(), Engine::Color(0.2f, 0.9f, 0.2f));

    auto& body = *a->GetComponentInChildren<CarBody>(true);
    // Hands the body its own parts again and changes just the last argument, which marks the model
    // as unique. The blue set next must then be ignored and the red stay.
    body.SetParts(body.Wheels(), body.Paint(), body.BodyKits(), body.Spoilers(), true);
    body.SetPaintColor(colors.GetDefaultColor(Data::CarColorId::Blue));
    EXPECT_EQ(paintA->GetMainColor(), Engine::Color(0.8f, 0.1f, 0.1f));
}

TEST_F(CarBodyTest, NewRimsOnTheRightTurnTheirBrakesAndTakeTheLastColour)
{
    Data::CarData record(model.CarModel);
    record.RimColorIndex = 1; // custom colour 0
    Engine::Object* shown = Display(record);
    auto& wheels = *shown->GetComponentInChildren<CarWheels>(true);
    ASSERT_EQ(wheels.Wheels().size(), 4u);
    EXPECT_EQ(wheels.RimsColor(), Engine::Color(0.2f, 0.9f, 0.2f));
    // The colour is set before the new rims are mounted and not again afterwards, so the new rims
    // can show this grey only if the wheels remember it.
    wheels.SetRimsColor(Engine::Color(0.3f, 0.3f, 0.3f));
    wheels.SetRims(*library->RimsTemplate(model.CarModel, Data::WheelRimId::Shop5));
    for (const auto& handle : wheels.Wheels()) {
        const Wheel& wheel = *handle.Get();
        Rims* rims = wheel.MountedRims();
        ASSERT_NE(rims, nullptr);
        EXPECT_EQ(rims->Id, Data::WheelRimId::Shop5);
        // The rim colour is read from the renderer's property block, not from a material.
        Engine::MaterialPropertyBlock block;
        rims->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor("_Color"), Engine::Color(0.3f, 0.3f, 0.3f));
        const float brakeAngle = Engine::Quaternion::Angle(
            rims->Brakes()->GetTransform().LocalRotation(), Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        // Comparing the two booleans tests both directions: right wheels must have the brake
        // turned to 90 degrees about x, and left wheels must not.
        EXPECT_EQ(brakeAngle < 0.01f, wheel.IsRight());
    }
}

TEST_F(CarBodyTest, FrontWheelsSteerWithinSeventyFiveDegrees)
{
    MakeRoad();
    CarController& car = MakeCar("Remote", false);
    Data::CarData record(model.CarModel);
    car.SetupAsRemote(SetupAt({0, 0.05f, 0}), std::nullopt, false);
    builder->BuildRaceModel(car, model, record);
    auto& wheels = *car.GetObject()->GetComponentInChildren<CarWheels>(true);
    // Angles past the limit are cut to 75 with their sign kept, and 30 passes through unchanged.
    for (auto [moving, expected] : {std::pair{90.0f, 75.0f}, {-120.0f, -75.0f}, {30.0f, 30.0f}}) {
        car.SetDisplayState(10.0f, moving, 0.0f, 0.0f, 0.0f);
        // The wheels are read only after a step has run with the new display state.
        Steps(1);
        for (const auto& handle : wheels.Wheels()) {
            const Wheel& wheel = *handle.Get();
            // DeltaAngle folds the angle into a signed range, so a reading of 285 counts as -75.
            const float yaw = Engine::Mathf::DeltaAngle(0.0f, wheel.GetTransform().LocalEulerAngles().y);
            EXPECT_NEAR(yaw, wheel.FrontWheel ? expected : 0.0f, 1e-3f) << moving;
        }
    }
}

} // namespace
} // namespace CodeBase::Cars::Core
