/*
 * Checks the colour conversions by round trips and hand-worked values: HSV with its wrapping hue
 * and unclamped brightness, byte rounding, and the accepted and refused hex forms. Float colours
 * are compared channel by channel within a tolerance, while byte colours must match exactly.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(Color actual, Color expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(Color, HsvRoundTrip)
{
    // The list covers each channel as the largest, a tie for largest (1, 1, 0), a hue that starts
    // out negative (0.9, 0.1, 0.5), and greys, where hue and saturation are both 0.
    const Color colors[] = {
        {1, 0, 0},
        {0, 1, 0},
        {0, 0, 1},
        {1, 1, 0},
        {0.2f, 0.4f, 0.6f},
        {0.9f, 0.1f, 0.5f},
        {0.5f, 0.5f, 0.5f},
        {0, 0, 0},
        {1, 1, 1},
        {0.3f, 0.8f, 0.31f},
    };
    for (const Color c : colors) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        ExpectNear(Color::HSVToRGB(h, s, v), c);
    }
    float h, s, v;
    Color::RGBToHSV({0, 0, 1}, h, s, v);
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6f);
}

TEST(Color, HsvIsNotClamped)
{
    // The hue wraps by its fractional part, both ways.
    ExpectNear(Color::HSVToRGB(1.25f, 0.8f, 0.9f), Color::HSVToRGB(0.25f, 0.8f, 0.9f));
    ExpectNear(Color::HSVToRGB(-0.25f, 0.8f, 0.9f), Color::HSVToRGB(0.75f, 0.8f, 0.9f));
    // Hue 1 has no fractional part, so it comes back to red.
    ExpectNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red());
    // Value above 1 scales the channels past 1.
    ExpectNear(Color::HSVToRGB(0.0f, 1.0f, 2.0f), {2.0f, 0.0f, 0.0f, 1.0f});
    // With no saturation every channel equals the value, whatever the hue.
    ExpectNear(Color::HSVToRGB(0.0f, 0.0f, 1.5f), {1.5f, 1.5f, 1.5f, 1.0f});
    // Saturation above 1 drives the smallest channel below 0.
    EXPECT_LT(Color::HSVToRGB(0.0f, 1.5f, 1.0f).g, 0.0f);
    // Only an explicit hdr = false clamps.
    ExpectNear(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::Red());
}

TEST(Color, Color32Conversions)
{
    // 0.5 scales to 127.5, a tie that goes to the even 128 in the default rounding mode; alpha 2
    // is clamped to 255.
    EXPECT_EQ(Color32::FromColor({1.0f, 0.5f, 0.0f, 2.0f}), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color32::FromColor({-1.0f, 0.2f, 1.0f / 255.0f, 0.0f}), Color32(0, 51, 1, 0));
    // Going through float and back must return every byte unchanged. ASSERT ends the test at the
    // first mismatch instead of reporting up to 256.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        ASSERT_EQ(Color32::FromColor(Color32(b, b, b, b).ToColor()), Color32(b, b, b, b));
    }
    // Unlike FromColor, the mix rounds down, so 127.5 becomes 127 here.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
    ExpectNear(Color::Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1.0f});
    ExpectNear(Color::Red() * 0.5f + Color::Blue() * 0.5f, {0.5f, 0.0f, 0.5f, 1.0f});
}

} // namespace
} // namespace Engine

// This test stands outside the Engine namespace, so the type names are qualified.
TEST(Color, HexForms)
{
    const struct {
        const char* text;
        bool ok;
        Engine::Color expected;
    } cases[] = {
        {"#FF8000", true, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#ff800040", true, {1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f}},
        {"#F80", true, {1.0f, 136.0f / 255.0f, 0.0f, 1.0f}},
        {"#F808", true, {1.0f, 136.0f / 255.0f, 0.0f, 136.0f / 255.0f}},
        {"FF8000", false, {}},
        {"#FF80", true, {1.0f, 1.0f, 136.0f / 255.0f, 0.0f}},
        {"#FF800", false, {}},
        {"#GG8000", false, {}},
        {"#", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Magenta serves as a marker: a failed parse must leave it in place, which shows that
        // nothing was written.
        Engine::Color out = Engine::Color::Magenta();
        EXPECT_EQ(Engine::Color::TryParseHex(c.text, out), c.ok);
        const Engine::Color want = c.ok ? c.expected : Engine::Color::Magenta(); // untouched on failure
        EXPECT_FLOAT_EQ(out.r, want.r);
        EXPECT_FLOAT_EQ(out.g, want.g);
        EXPECT_FLOAT_EQ(out.b, want.b);
        EXPECT_FLOAT_EQ(out.a, want.a);
    }
}
