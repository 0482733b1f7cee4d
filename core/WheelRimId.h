/*
 * Defines the rim numbers, a compile-time list of them and a switch that names each one. The three
 * must change together: a new rim needs an enumerator, an entry in AllWheelRimIds with the array
 * size raised, and a case in ToString. If the size is raised without the entry, the last slot is
 * filled with zero, which reads as a second Default.
 */
#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// Rims. Default stands for the model's own rims, None for no rims at all.
enum class WheelRimId : int {
    // Declared first but numbered far outside the run 0 to 39 of the others, so a position in
    // AllWheelRimIds is not a rim number: index 0 holds None (200), index 1 Default (0) and index
    // 2 Touring4 (1).
    None = 200,
    // Being zero, this is what a value-initialised WheelRimId holds, so an unset rim means the
    // model's own and not None.
    Default = 0,
    // The numbers are written out, so moving or inserting a line does not renumber the rest.
    Touring4 = 1,
    Touring30 = 2,
    Corsair = 3,
    Brawler = 4,
    Vento458 = 5,
    Bastion65 = 6,
    Hatch2 = 7,
    Shogun34 = 8,
    Shogun35 = 9,
    Tempest = 10,
    StallionOld = 11,
    Highland = 12,
    Rotor7 = 13,
    Zenith = 14,
    Truck0 = 15,
    Van = 16,
    Regent = 17,
    Zeta350 = 18,
    Kestrel86 = 19,
    // The shop rims run without a gap from 20 to 31: the number is the shop index plus 19, so
    // Shop7 is 26.
    Shop1 = 20,
    Shop2 = 21,
    Shop3 = 22,
    Shop4 = 23,
    Shop5 = 24,
    Shop6 = 25,
    Shop7 = 26,
    Shop8 = 27,
    Shop9 = 28,
    Shop10 = 29,
    Shop11 = 30,
    Shop12 = 31,
    Roadster = 32,
    Heritage9 = 33,
    Saloon190 = 34,
    Tourer = 35,
    ShogunTrack = 36,
    Arrow7 = 37,
    Legend1 = 38,
    // The end of the unbroken run; 40 is the next unused number.
    Flatfour = 39,
};

// Every named value, in declaration order.
inline constexpr std::array<WheelRimId, 41> AllWheelRimIds = {
    WheelRimId::None,
    WheelRimId::Default,
    WheelRimId::Touring4,
    WheelRimId::Touring30,
    WheelRimId::Corsair,
    WheelRimId::Brawler,
    WheelRimId::Vento458,
    WheelRimId::Bastion65,
    WheelRimId::Hatch2,
    WheelRimId::Shogun34,
    WheelRimId::Shogun35,
    WheelRimId::Tempest,
    WheelRimId::StallionOld,
    WheelRimId::Highland,
    WheelRimId::Rotor7,
    WheelRimId::Zenith,
    WheelRimId::Truck0,
    WheelRimId::Van,
    WheelRimId::Regent,
    WheelRimId::Zeta350,
    WheelRimId::Kestrel86,
    WheelRimId::Shop1,
    WheelRimId::Shop2,
    WheelRimId::Shop3,
    WheelRimId::Shop4,
    WheelRimId::Shop5,
    WheelRimId::Shop6,
    WheelRimId::Shop7,
    WheelRimId::Shop8,
    WheelRimId::Shop9,
    WheelRimId::Shop10,
    WheelRimId::Shop11,
    WheelRimId::Shop12,
    WheelRimId::Roadster,
    WheelRimId::Heritage9,
    WheelRimId::Saloon190,
    WheelRimId::Tourer,
    WheelRimId::ShogunTrack,
    WheelRimId::Arrow7,
    WheelRimId::Legend1,
    WheelRimId::Flatfour,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(WheelRimId value)
{
    // There is no default label, so a compiler that checks enum switches can point out a rim
    // missing here.
    switch (value) {
    case WheelRimId::None: return "None";
    case WheelRimId::Default: return "Default";
    case WheelRimId::Touring4: return "Touring4";
    case WheelRimId::Touring30: return "Touring30";
    case WheelRimId::Corsair: return "Corsair";
    case WheelRimId::Brawler: return "Brawler";
    case WheelRimId::Vento458: return "Vento458";
    case WheelRimId::Bastion65: return "Bastion65";
    case WheelRimId::Hatch2: return "Hatch2";
    case WheelRimId::Shogun34: return "Shogun34";
    case WheelRimId::Shogun35: return "Shogun35";
    case WheelRimId::Tempest: return "Tempest";
    case WheelRimId::StallionOld: return "StallionOld";
    case WheelRimId::Highland: return "Highland";
    case WheelRimId::Rotor7: return "Rotor7";
    case WheelRimId::Zenith: return "Zenith";
    case WheelRimId::Truck0: return "Truck0";
    case WheelRimId::Van: return "Van";
    case WheelRimId::Regent: return "Regent";
    case WheelRimId::Zeta350: return "Zeta350";
    case WheelRimId::Kestrel86: return "Kestrel86";
    case WheelRimId::Shop1: return "Shop1";
    case WheelRimId::Shop2: return "Shop2";
    case WheelRimId::Shop3: return "Shop3";
    case WheelRimId::Shop4: return "Shop4";
    case WheelRimId::Shop5: return "Shop5";
    case WheelRimId::Shop6: return "Shop6";
    case WheelRimId::Shop7: return "Shop7";
    case WheelRimId::Shop8: return "Shop8";
    case WheelRimId::Shop9: return "Shop9";
    case WheelRimId::Shop10: return "Shop10";
    case WheelRimId::Shop11: return "Shop11";
    case WheelRimId::Shop12: return "Shop12";
    case WheelRimId::Roadster: return "Roadster";
    case WheelRimId::Heritage9: return "Heritage9";
    case WheelRimId::Saloon190: return "Saloon190";
    case WheelRimId::Tourer: return "Tourer";
    case WheelRimId::ShogunTrack: return "ShogunTrack";
    case WheelRimId::Arrow7: return "Arrow7";
    case WheelRimId::Legend1: return "Legend1";
    case WheelRimId::Flatfour: return "Flatfour";
    }
    // Reached by a number such as 40 cast to the type. The view returned has size 0 and a null
    // data pointer, so test it with empty() and do not pass data() on as a C string.
    return {};
}

} // namespace CodeBase::Data
