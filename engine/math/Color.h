#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/MathFwd.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace Engine {

// A linear RGBA colour in floats, normally 0..1 per channel; values above 1
// (bright emissive colours) and below 0 are kept as they are, nothing clamps
// except the conversion to Color32.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }

    // --- Named colours ----------------------------------------------------
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }

    // --- HSV --------------------------------------------------------------
    // Hue, saturation and value of the RGB part, each 0..1 for colours in
    // 0..1 (hue 0 is red, 1/3 green, 2/3 blue). Alpha is ignored.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // The opaque colour of hue h, saturation s and value v. Nothing is
    // clamped: the hue wraps by its fractional part (1.25 is 0.25, -0.25 is
    // 0.75), and s or v outside 0..1 give channels outside 0..1 (v = 2 gives
    // a colour twice as bright). With hdr false the channels are then clamped
    // to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha 1 when absent).
    // Returns false, leaving `out` as it was, for anything else.
    static bool TryParseHex(std::string_view text, Color& out);

    // --- Interpolation and measures ---------------------------------------
    static constexpr Color LerpUnclamped(Color x, Color y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Perceived brightness (Rec. 601 weights).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    // --- Operators (component-wise, alpha included; == is exact) -----------
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend constexpr bool operator==(Color x, Color y) = default;
};

// A colour in four bytes, as textures and vertex colours store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }

    // Each channel clamped to 0..1 and rounded to the nearest of 0..255.
    static Color32 FromColor(Color c);
    // Each byte divided by 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Byte-wise interpolation, rounded down; t limited to 0..1.
    static Color32 Lerp(Color32 x, Color32 y, float t);

    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

} // namespace Engine
