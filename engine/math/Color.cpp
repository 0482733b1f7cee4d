/*
 * Converts colours between RGB, HSV, bytes and hex text. The HSV pair works in sixths of the hue
 * circle, one for each ordering of the channels, and leaves bright values unclamped unless asked.
 * The byte conversions limit their input first, and hex parsing checks the whole text before it
 * writes a result.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace Engine {

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v)
{
    const float maxC = rgb.MaxColorComponent();
    const float minC = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = maxC - minC;
    v = maxC;
    // Equal channels have no hue, and returning here keeps a zero delta out of the divisions
    // below.
    if (delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    // maxC can still be 0 here when another channel is negative, as in (0, -1, 0).
    s = maxC != 0.0f ? delta / maxC : 0.0f;
    // Which sextant of the hue circle, from the largest channel.
    float sixths;
    if (rgb.r == maxC)
        sixths = (rgb.g - rgb.b) / delta;
    else if (rgb.g == maxC)
        sixths = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sixths = 4.0f + (rgb.r - rgb.g) / delta;
    h = sixths / 6.0f;
    // Red-led colours with more blue than green come out negative: (0.9, 0.1, 0.5) gives -0.5
    // sixths, about -0.083, which wraps to 0.917.
    if (h < 0.0f)
        h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr)
{
    // Wrap the hue instead of clamping it so animated hues can run past 1;
    // saturation and value act as plain factors, so out-of-range values give
    // out-of-range channels on purpose (bright colours for glow).
    if (!std::isfinite(h))
        h = 0.0f;
    h -= std::floor(h);
    const float sixths = h * 6.0f;
    // A tiny negative hue can round to exactly 1 when wrapped; sixths is then 6, and the modulo
    // brings it back to sector 0.
    const int sector = static_cast<int>(std::floor(sixths)) % 6;
    const float f = sixths - std::floor(sixths);
    // p is the lowest channel, q falls across the sector and t rises. Hue 0.25, s 0.8, v 0.9 is
    // sector 1 with f 0.5, giving (0.54, 0.9, 0.18).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
    case 0: c = {v, t, p, 1.0f}; break;
    case 1: c = {q, v, p, 1.0f}; break;
    case 2: c = {p, v, t, 1.0f}; break;
    case 3: c = {p, q, v, 1.0f}; break;
    case 4: c = {t, p, v, 1.0f}; break;
    default: c = {v, p, q, 1.0f}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

Color32 Color32::FromColor(Color c)
{
    // Clamping comes first because converting a float outside the byte's range is undefined.
    auto toByte
        = [](float channel) { return static_cast<std::uint8_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f)); };
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t)
{
    t = Mathf::Clamp01(t);
    auto mix = [t](std::uint8_t from, std::uint8_t to) {
        // The subtraction is done in int, so a falling channel works: 200 to 100 at 0.5 gives 150.
        // The cast drops the fraction.
        return static_cast<std::uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool Color::TryParseHex(std::string_view text, Color& out)
{
    if (text.empty() || text.front() != '#')
        return false;
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
        return false;
    for (char c : hex) {
        if (HexDigit(c) < 0)
            return false;
    }
    const bool shortForm = hex.size() <= 4;
    const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t k = 0; k < count; ++k) {
        // Times 17 repeats a digit, so 8 becomes 136, the same as 88 in the long form.
        const int value = shortForm ? HexDigit(hex[k]) * 17 : HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1]);
        channels[k] = static_cast<float>(value) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace Engine
