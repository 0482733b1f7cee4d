#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// Body paints. Non means no paint chosen (the model's default colour); Custom picks a colour of the custom
// palette by index.
enum class CarColorId : int {
    Non = 0,
    Red = 1,
    Orange = 2,
    Yellow = 3,
    Green = 4,
    Teal = 5,
    LightBlue = 6,
    Blue = 7,
    Purple = 8,
    Magenta = 9,
    Pink = 10,
    Black = 11,
    Gray = 12,
    White = 13,
    Custom = 14,
};

// Every named value, in declaration order.
inline constexpr std::array<CarColorId, 15> AllCarColorIds = {
    CarColorId::Non,
    CarColorId::Red,
    CarColorId::Orange,
    CarColorId::Yellow,
    CarColorId::Green,
    CarColorId::Teal,
    CarColorId::LightBlue,
    CarColorId::Blue,
    CarColorId::Purple,
    CarColorId::Magenta,
    CarColorId::Pink,
    CarColorId::Black,
    CarColorId::Gray,
    CarColorId::White,
    CarColorId::Custom,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(CarColorId value)
{
    switch (value) {
    case CarColorId::Non: return "Non";
    case CarColorId::Red: return "Red";
    case CarColorId::Orange: return "Orange";
    case CarColorId::Yellow: return "Yellow";
    case CarColorId::Green: return "Green";
    case CarColorId::Teal: return "Teal";
    case CarColorId::LightBlue: return "LightBlue";
    case CarColorId::Blue: return "Blue";
    case CarColorId::Purple: return "Purple";
    case CarColorId::Magenta: return "Magenta";
    case CarColorId::Pink: return "Pink";
    case CarColorId::Black: return "Black";
    case CarColorId::Gray: return "Gray";
    case CarColorId::White: return "White";
    case CarColorId::Custom: return "Custom";
    }
    return {};
}

} // namespace CodeBase::Data
