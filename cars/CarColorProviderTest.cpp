/*
 * Checks the colour palettes through the provider's public calls: the signed rim index in both
 * directions, the fallbacks for unknown ids and out-of-range indexes, and an empty record. Each
 * test asks the fixture for a provider built straight from a record, with no static data service
 * behind it.
 */
#include "cars/CarColorProvider.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/CarColorsData.h"
#include "engine/base/Log.h"

namespace CodeBase::Cars::Core {
namespace {

using Data::CarColorId;

// The order of the ids matters, because the rim tests count positions in it: Red is 0, Teal is 4
// and White is 12.
StaticData::CarColorsData ThirteenColors()
{
    StaticData::CarColorsData data;
    data.ColorTexture = "Cars/Paint/Custom";
    const CarColorId ids[] = {CarColorId::Red, CarColorId::Orange, CarColorId::Yellow, CarColorId::Green,
        CarColorId::Teal, CarColorId::LightBlue, CarColorId::Blue, CarColorId::Purple, CarColorId::Magenta,
        CarColorId::Pink, CarColorId::Black, CarColorId::Gray, CarColorId::White};
    // Each default gets its own shade, so comparing colour values can tell neighbours apart: Red
    // has 0.0, Orange 0.05.
    float shade = 0.0f;
    for (CarColorId id : ids) {
        data.DefaultCarColors.push_back(
            {id, Engine::Color(shade, 0.5f, 0.5f), "Cars/Paint/" + std::string(ToString(id))});
        shade += 0.05f;
    }
    // Four paints make 3 the last valid custom index, which the clamping checks rely on.
    data.CustomColors = {{0.1f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.0f}};
    return data;
}

class CarColorProviderTest : public ::testing::Test {
protected:
    // A second call destroys the provider made before, so a reference from an earlier call must
    // not be used after it.
    CarColorProvider& Provider(const StaticData::CarColorsData& data)
    {
        provider = std::make_unique<CarColorProvider>(nullptr, random);
        provider->Initialize(data);
        return *provider;
    }
    // Declared before the provider, which keeps a pointer to it, so it is destroyed after the
    // provider.
    Engine::Random random{3};
    std::unique_ptr<CarColorProvider> provider;
};

TEST_F(CarColorProviderTest, RimColourIndexEncoding)
{
    CarColorProvider& colors = Provider(ThirteenColors());
    struct Case {
        int index;
        CarColorId id;
        int customIndex;
    };
    // The rows cover zero, a position inside the list, two beyond its end and two custom paints.
    // The smallest int cannot be negated as an int, so it checks the widening as well as the
    // clamp.
    const Case cases[] = {
        {0, CarColorId::Red, 0},
        {-4, CarColorId::Teal, 0},
        {-20, CarColorId::White, 0}, // beyond the end: the last one
        {std::numeric_limits<int>::min(), CarColorId::White, 0},
        {3, CarColorId::Custom, 2},
        {1, CarColorId::Custom, 0},
    };
    for (const Case& c : cases) {
        const auto [id, custom] = colors.RimsColorIndexToColorSet(c.index);
        // The index is printed on failure because all rows share the same assertions.
        EXPECT_EQ(id, c.id) << c.index;
        EXPECT_EQ(custom, c.customIndex) << c.index;
    }
    EXPECT_EQ(colors.ColorSetToRimsColorIndex(CarColorId::Custom, 0), 1);
    EXPECT_EQ(colors.ColorSetToRimsColorIndex(CarColorId::Red, 4), -4);
    // A default colour keeps only its id: position 4 is Teal, not Red.
    EXPECT_EQ(colors.RimsColorIndexToColorSet(-4).first, CarColorId::Teal);
    EXPECT_EQ(colors.GetRimsColor(3), colors.CustomColors()[2].ColorValue);
    // -1 is list position 1, the second default colour, not the last one.
    EXPECT_EQ(colors.GetRimsColor(-1), colors.DefaultColors()[1].ColorValue);
}

TEST_F(CarColorProviderTest, LookUpsFallBackInsteadOfFailing)
{
    CarColorProvider& colors = Provider(ThirteenColors());
    // Custom and Non are not in the authored list, so both look-ups take its first entry, Red.
    EXPECT_EQ(colors.GetDefaultColor(CarColorId::Custom).ColorId, CarColorId::Red);
    EXPECT_EQ(colors.GetDefaultColor(CarColorId::Non).ColorId, CarColorId::Red);
    EXPECT_EQ(colors.GetDefaultColor(CarColorId::Blue).ColorTexture, "Cars/Paint/Blue");
    EXPECT_EQ(colors.GetCustomColor(-3).ColorValue, colors.CustomColors()[0].ColorValue);
    EXPECT_EQ(colors.GetCustomColor(99).ColorValue, colors.CustomColors()[3].ColorValue);
    for (const auto& custom : colors.CustomColors()) {
        EXPECT_EQ(custom.ColorId, CarColorId::Custom);
        EXPECT_EQ(custom.ColorTexture, "Cars/Paint/Custom");
    }
    // The draws are random, so the loop names no expected colour and only rules out ids the list
    // does not hold.
    for (int i = 0; i < 50; ++i) {
        const CarColorId drawn = colors.GetRandomDefaultColor();
        EXPECT_NE(drawn, CarColorId::Non);
        EXPECT_NE(drawn, CarColorId::Custom);
    }
}

TEST_F(CarColorProviderTest, EmptyPalettesPaintWhiteWithoutIndexingOutOfRange)
{
    // Building from an empty record logs an error and a warning, so the capture has to exist
    // before the provider is built.
    Engine::LogCapture quiet;
    CarColorProvider& colors = Provider(StaticData::CarColorsData{});
    EXPECT_EQ(colors.GetDefaultColor(CarColorId::Red).ColorValue, Engine::Color::White());
    EXPECT_EQ(colors.GetCustomColor(2).ColorValue, Engine::Color::White());
    // -3 goes through the default palette and 5 through the custom one, so both white fallbacks
    // are reached.
    EXPECT_EQ(colors.GetRimsColor(-3), Engine::Color::White());
    EXPECT_EQ(colors.GetRimsColor(5), Engine::Color::White());
    EXPECT_EQ(colors.GetRandomDefaultColor(), CarColorId::White);
}

} // namespace
} // namespace CodeBase::Cars::Core
