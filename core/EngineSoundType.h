/*
 * Defines the engine sounds a car model can name, together with a list of them all and their names
 * as text. The catalogue reader passes the list along when it reads a model's EngineType.
 * Enumerators, list and ToString must be changed together: a new sound needs a number, a list
 * entry with the array size raised, and a case in the switch. If the size is raised without an
 * entry, the spare slot silently becomes value 0, I4German.
 */
#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// Which engine sound a model uses.
enum class EngineSoundType : int {
    // The numbers are written out and run from 0 to 18 without gaps, so moving a line does not
    // change any value.
    I4German = 0,
    I4Japan = 1,
    I4JapanTurbo = 2,
    I6German = 3,
    I6JapanTurbo = 4,
    I6Turbo = 5,
    Motorbike = 6,
    RotorTurbo = 7,
    Truck = 8,
    V8Classic = 9,
    V8ClassicCharger = 10,
    V8Modern = 11,
    V8ModernCharger = 12,
    V8Bastion = 13,
    V8German = 14,
    V8Italian = 15,
    V8Highland = 16,
    V10German = 17,
    V10Italian = 18,
};

// Every named value, in declaration order.
inline constexpr std::array<EngineSoundType, 19> AllEngineSoundTypes = {
    EngineSoundType::I4German,
    EngineSoundType::I4Japan,
    EngineSoundType::I4JapanTurbo,
    EngineSoundType::I6German,
    EngineSoundType::I6JapanTurbo,
    EngineSoundType::I6Turbo,
    EngineSoundType::Motorbike,
    EngineSoundType::RotorTurbo,
    EngineSoundType::Truck,
    EngineSoundType::V8Classic,
    EngineSoundType::V8ClassicCharger,
    EngineSoundType::V8Modern,
    EngineSoundType::V8ModernCharger,
    EngineSoundType::V8Bastion,
    EngineSoundType::V8German,
    EngineSoundType::V8Italian,
    EngineSoundType::V8Highland,
    EngineSoundType::V10German,
    EngineSoundType::V10Italian,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(EngineSoundType value)
{
    // There is no default label, which lets compilers warn when a new enumerator has no case here.
    switch (value) {
    case EngineSoundType::I4German: return "I4German";
    case EngineSoundType::I4Japan: return "I4Japan";
    case EngineSoundType::I4JapanTurbo: return "I4JapanTurbo";
    case EngineSoundType::I6German: return "I6German";
    case EngineSoundType::I6JapanTurbo: return "I6JapanTurbo";
    case EngineSoundType::I6Turbo: return "I6Turbo";
    case EngineSoundType::Motorbike: return "Motorbike";
    case EngineSoundType::RotorTurbo: return "RotorTurbo";
    case EngineSoundType::Truck: return "Truck";
    case EngineSoundType::V8Classic: return "V8Classic";
    case EngineSoundType::V8ClassicCharger: return "V8ClassicCharger";
    case EngineSoundType::V8Modern: return "V8Modern";
    case EngineSoundType::V8ModernCharger: return "V8ModernCharger";
    case EngineSoundType::V8Bastion: return "V8Bastion";
    case EngineSoundType::V8German: return "V8German";
    case EngineSoundType::V8Italian: return "V8Italian";
    case EngineSoundType::V8Highland: return "V8Highland";
    case EngineSoundType::V10German: return "V10German";
    case EngineSoundType::V10Italian: return "V10Italian";
    }
    // Reached by a number such as 19 cast to the type, which is legal because the underlying type
    // is fixed as int.
    return {};
}

} // namespace CodeBase::Data
