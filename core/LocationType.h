#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// The campaign locations; Undefined only in records stored before locations existed.
enum class LocationType : int {
    Undefined = 0,
    SkyCity = 1,
    Port = 2,
};

// Every named value, in declaration order.
inline constexpr std::array<LocationType, 3> AllLocationTypes = {
    LocationType::Undefined,
    LocationType::SkyCity,
    LocationType::Port,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(LocationType value)
{
    switch (value) {
    case LocationType::Undefined: return "Undefined";
    case LocationType::SkyCity: return "SkyCity";
    case LocationType::Port: return "Port";
    }
    return {};
}

} // namespace CodeBase::Data
