/*
 * Checks the car catalogue's data types and the small helpers around them. The first tests pin
 * saved enum numbers, unlock rules, the random spoiler choice and the correction of authored
 * models. The later ones cover rarity colours, the generated palette, vector helpers and the pools
 * for online matches. Each test builds its own data, so they can run in any order.
 */
#include <map>

#include <gtest/gtest.h>

#include "core/CarModelData.h"
#include "core/CarPartData.h"
#include "core/ColorPaletteGenerator.h"
#include "core/EnumExtension.h"
#include "core/FloatExtensions.h"
#include "core/ModelSpoilers.h"
#include "core/OnlineConfig.h"
#include "core/VectorExtensions.h"
#include "engine/random/Random.h"

namespace CodeBase::StaticData {
namespace {

using namespace CodeBase::Data;
using CodeBase::Extensions::EnumExtension;

// The saved integers of the enums must never move.
TEST(CarCatalogueTest, EnumValuesAreFixed)
{
    // A new model changes this count, while the numbers below have to stay as they are.
    EXPECT_EQ(AllCarModelIds.size(), 43u);
    EXPECT_EQ(static_cast<int>(CarModelId::Corsair69), 14);
    EXPECT_EQ(static_cast<int>(CarModelId::MotoCustom), 21);
    EXPECT_EQ(static_cast<int>(CarModelId::Sylph13), 42);
    EXPECT_EQ(static_cast<int>(WheelRimId::Kestrel86), 19);
    EXPECT_EQ(static_cast<int>(WheelRimId::Shop1), 20);
    EXPECT_EQ(static_cast<int>(WheelRimId::Shop12), 31);
    EXPECT_EQ(static_cast<int>(WheelRimId::Flatfour), 39);
    EXPECT_EQ(static_cast<int>(SpoilerId::Shop29), 31);
    // The stock spoilers are numbered from 100, well apart from the shop ones, so the values have
    // a gap.
    EXPECT_EQ(static_cast<int>(SpoilerId::StockCorsair), 100);
    EXPECT_EQ(static_cast<int>(SpoilerId::StockSylph13), 120);
    EXPECT_EQ(static_cast<int>(CarColorId::Custom), 14);
    EXPECT_EQ(static_cast<int>(EngineSoundType::V10Italian), 18);
    EXPECT_EQ(ToString(LocationType::Port), "Port");
}

TEST(CarCatalogueTest, BodyKitsUnlockByScoresExceptTheStockBody)
{
    // Body 0 is the stock body and needs no unlocking; body 3 stands for the kits earned with
    // scores.
    EXPECT_EQ(CarPartData(0).UnlockMethod, UnlockMethod::Non);
    EXPECT_EQ(CarPartData(3).UnlockMethod, UnlockMethod::Scores);
}

TEST(CarCatalogueTest, RandomSpoilerIncludesNoSpoilerAsOneChoice)
{
    Engine::Random random(3);
    const ModelSpoilers empty = ModelSpoilers::CreateEmpty();
    EXPECT_TRUE(empty.DoesNotExisted());
    EXPECT_EQ(empty.DefaultSpoiler, SpoilerId::None);

    ModelSpoilers two;
    two.AvailableSpoilers = {SpoilerId::Shop3, SpoilerId::StockZenith};
    std::map<SpoilerId, int> counts;
    for (int i = 0; i < 3000; ++i) {
        // With no spoilers available, None is the only possible result.
        EXPECT_EQ(empty.GetRandom(random), SpoilerId::None);
        ++counts[two.GetRandom(random)];
    }
    // Two spoilers plus None make three outcomes, and each has to turn up.
    ASSERT_EQ(counts.size(), 3u);
    // 3000 draws over three equal choices give about 1000 each. The standard deviation is near 26,
    // so a margin of 150 leaves chance little room to fail the test.
    for (const auto& [id, count] : counts)
        EXPECT_NEAR(count, 1000, 150) << static_cast<int>(id);
}

TEST(CarCatalogueTest, AuthoringCheckFixesThePriceAndTheCategoryColour)
{
    CarModelData model;
    model.Price = -5;
    model.Category = ModelCategoryId::Rare;
    model.Validate();
    EXPECT_EQ(model.Price, 1);
    // Rare's packed value is 0x1673D5, whose three bytes become red, green and blue.
    EXPECT_EQ(model.CategoryColor(), Engine::Color(0x16 / 255.0f, 0x73 / 255.0f, 0xD5 / 255.0f, 1.0f));

    // A positive price passes through unchanged.
    model.Price = 250;
    model.Validate();
    EXPECT_EQ(model.Price, 250);
}

TEST(EnumExtensionTest, MotorbikesAndRarityColours)
{
    // Counting over the whole list also catches a car wrongly reported as a motorbike.
    int bikes = 0;
    for (const CarModelId id : AllCarModelIds)
        bikes += EnumExtension::IsMotorBike(id) ? 1 : 0;
    EXPECT_EQ(bikes, 3);
    EXPECT_TRUE(EnumExtension::IsMotorBike(CarModelId::MotoSport));

    EXPECT_EQ(EnumExtension::GetColor(ModelCategoryId::Epic), Engine::Color(0.99f, 0.14f, 0.52f, 1.0f));
    // 5 is cast in as a category without a colour of its own, and the answer falls back to white.
    EXPECT_EQ(EnumExtension::GetColor(static_cast<ModelCategoryId>(5)), Engine::Color::White());
    EXPECT_EQ(Extensions::FloatExtensions::Sqr(-3.0f), 9.0f);
}

TEST(ColorPaletteGeneratorTest, GreyRampThenHuesRowByRow)
{
    PaletteConfiguration config;
    config.GridSize = {4, 3};
    // Both curves stay at 1, so they leave the hues at full strength and the expected numbers
    // simple.
    config.SaturationCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    config.DarknessCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    ColorPaletteGenerator generator(config);

    generator.Generate();

    // 4 columns by 3 rows give 12 colours.
    ASSERT_EQ(generator.Colors.size(), 12u);
    EXPECT_EQ(generator.Colors[0], Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The first row falls by 1/4 per column: 1, 0.75, 0.5, 0.25, so it stops short of black.
    EXPECT_EQ(generator.Colors[1], Engine::Color(0.75f, 0.75f, 0.75f, 1.0f));
    EXPECT_EQ(generator.Colors[2], Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(generator.Colors[3], Engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
    float h = 0, s = 0, v = 0;
    Engine::Color::RGBToHSV(generator.Colors[4], h, s, v);
    EXPECT_FLOAT_EQ(h, 0.0f);
    Engine::Color::RGBToHSV(generator.Colors[5], h, s, v);
    // Index 5 is the second column of the first hue row, and 1 of 4 columns gives hue 0.25.
    EXPECT_FLOAT_EQ(h, 0.25f);

    // A second run appends to Colors instead of replacing them: 12 + 12 = 24.
    generator.Generate();
    EXPECT_EQ(generator.Colors.size(), 24u);

    // Zero rows yield an empty palette, without even the grey row.
    config.GridSize = {4, 0};
    ColorPaletteGenerator none(config);
    none.Generate();
    EXPECT_TRUE(none.Colors.empty());
}

TEST(VectorExtensionsTest, ToIntTruncatesTowardZero)
{
    // Flooring would turn -1.7 into -2; truncation gives -1.
    EXPECT_EQ(Extensions::VectorExtensions::ToInt({-1.7f, 2.9f}), (Engine::Vector2Int{-1, 2}));
    const Engine::Vector3 mirrored = Extensions::VectorExtensions::MirrorX({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(mirrored.x, -1.0f);
    EXPECT_EQ(mirrored.z, 3.0f);
}

TEST(OnlineConfigTest, DefaultPoolsAndTheFixedLocationPool)
{
    OnlineConfig config;
    ASSERT_EQ(config.QuickMatchPools.size(), 2u);
    EXPECT_EQ(config.QuickMatchPools[0], (QuickMatchPool{LocationType::SkyCity, 3, 26, 96, true}));
    EXPECT_EQ(config.QuickMatchPools[1], (QuickMatchPool{LocationType::Port, 1, 5, 99, false}));
    // A default pool differs from the first configured one only in its second number, 1 instead of
    // 3.
    EXPECT_EQ(QuickMatchPool{}, (QuickMatchPool{LocationType::SkyCity, 1, 26, 96, true}));

    config.QuickMatchLocation = LocationType::Port;
    ASSERT_NE(config.FixedLocationPool(), nullptr);
    EXPECT_EQ(config.FixedLocationPool()->Location, LocationType::Port);

    // Undefined means no location is fixed, so there is no pool to return.
    config.QuickMatchLocation = LocationType::Undefined;
    EXPECT_EQ(config.FixedLocationPool(), nullptr);
}

} // namespace
} // namespace CodeBase::StaticData
