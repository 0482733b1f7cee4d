/*
 * Numbers the car models and turns a number back into its declared name. The same models are
 * written out three times: in the enum, in AllCarModelIds for loops over the catalogue, and in the
 * switch of ToString. A new model has to be added to all three, and the array's size raised with
 * it. Everything is constexpr and inline, so the header can be included anywhere without a source
 * file of its own.
 */
#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// The car models; stored as integers, so the values never change. Corsair69 is every player's first car; the
// three Moto models are motorbikes.
enum class CarModelId : int {
    // Also the model that CarData and CarModelData hold until another is set, so a 0 can't be told
    // apart from a car left at its default.
    StallionOld = 0,
    Corsair = 1,
    // Some names recur in WheelRimId with other numbers: Kestrel86 is 2 here but 19 there. Never
    // cast one enum to the other.
    Kestrel86 = 2,
    Brawler = 3,
    Vento458 = 4,
    Hatch2 = 5,
    Tempest = 6,
    Touring30 = 7,
    Touring4 = 8,
    Shogun34 = 9,
    Shogun35 = 10,
    Truck0 = 11,
    Van = 12,
    Regent = 13,
    // CarCatalogueTest pins this number, as well as those of MotoCustom and Sylph13.
    Corsair69 = 14,
    PickupRace = 15,
    PickupFlame = 16,
    ExoticRed = 17,
    HatchPup = 18,
    ShogunGray = 19,
    MuscleStars = 20,
    // The motorbikes take 21 to 23. EnumExtension::IsMotorBike is tested to accept exactly three
    // models of the whole list, so a fourth motorbike means changing that test too.
    MotoCustom = 21,
    MotoSport = 22,
    MotoCyber = 23,
    SedanPolice = 24,
    HatchRally = 25,
    PickupOffroad = 26,
    Zenith = 27,
    Highland = 28,
    Stallion15 = 29,
    Rotor7 = 30,
    Sylph15 = 31,
    Zeta350 = 32,
    Bastion65 = 33,
    Roadster = 34,
    Heritage9 = 35,
    Saloon190 = 36,
    Tourer = 37,
    ShogunTrack = 38,
    Arrow7 = 39,
    Legend1 = 40,
    Flatfour = 41,
    // Numbering runs from 0 without gaps, so 43 models end at 42 and the next free number is 43.
    Sylph13 = 42,
};

// Every named value, in declaration order.
inline constexpr std::array<CarModelId, 43> AllCarModelIds = {
    CarModelId::StallionOld,
    CarModelId::Corsair,
    CarModelId::Kestrel86,
    CarModelId::Brawler,
    CarModelId::Vento458,
    CarModelId::Hatch2,
    CarModelId::Tempest,
    CarModelId::Touring30,
    CarModelId::Touring4,
    CarModelId::Shogun34,
    CarModelId::Shogun35,
    CarModelId::Truck0,
    CarModelId::Van,
    CarModelId::Regent,
    CarModelId::Corsair69,
    CarModelId::PickupRace,
    CarModelId::PickupFlame,
    CarModelId::ExoticRed,
    CarModelId::HatchPup,
    CarModelId::ShogunGray,
    CarModelId::MuscleStars,
    CarModelId::MotoCustom,
    CarModelId::MotoSport,
    CarModelId::MotoCyber,
    CarModelId::SedanPolice,
    CarModelId::HatchRally,
    CarModelId::PickupOffroad,
    CarModelId::Zenith,
    CarModelId::Highland,
    CarModelId::Stallion15,
    CarModelId::Rotor7,
    CarModelId::Sylph15,
    CarModelId::Zeta350,
    CarModelId::Bastion65,
    CarModelId::Roadster,
    CarModelId::Heritage9,
    CarModelId::Saloon190,
    CarModelId::Tourer,
    CarModelId::ShogunTrack,
    CarModelId::Arrow7,
    CarModelId::Legend1,
    CarModelId::Flatfour,
    CarModelId::Sylph13,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(CarModelId value)
{
    // Without a default label, compilers can warn when a model has no case here.
    switch (value) {
    // The views point at string literals, which live as long as the program, so callers may keep
    // them. These are identifiers; the name shown to players is CarModelData::Name.
    case CarModelId::StallionOld: return "StallionOld";
    case CarModelId::Corsair: return "Corsair";
    case CarModelId::Kestrel86: return "Kestrel86";
    case CarModelId::Brawler: return "Brawler";
    case CarModelId::Vento458: return "Vento458";
    case CarModelId::Hatch2: return "Hatch2";
    case CarModelId::Tempest: return "Tempest";
    case CarModelId::Touring30: return "Touring30";
    case CarModelId::Touring4: return "Touring4";
    case CarModelId::Shogun34: return "Shogun34";
    case CarModelId::Shogun35: return "Shogun35";
    case CarModelId::Truck0: return "Truck0";
    case CarModelId::Van: return "Van";
    case CarModelId::Regent: return "Regent";
    case CarModelId::Corsair69: return "Corsair69";
    case CarModelId::PickupRace: return "PickupRace";
    case CarModelId::PickupFlame: return "PickupFlame";
    case CarModelId::ExoticRed: return "ExoticRed";
    case CarModelId::HatchPup: return "HatchPup";
    case CarModelId::ShogunGray: return "ShogunGray";
    case CarModelId::MuscleStars: return "MuscleStars";
    case CarModelId::MotoCustom: return "MotoCustom";
    case CarModelId::MotoSport: return "MotoSport";
    case CarModelId::MotoCyber: return "MotoCyber";
    case CarModelId::SedanPolice: return "SedanPolice";
    case CarModelId::HatchRally: return "HatchRally";
    case CarModelId::PickupOffroad: return "PickupOffroad";
    case CarModelId::Zenith: return "Zenith";
    case CarModelId::Highland: return "Highland";
    case CarModelId::Stallion15: return "Stallion15";
    case CarModelId::Rotor7: return "Rotor7";
    case CarModelId::Sylph15: return "Sylph15";
    case CarModelId::Zeta350: return "Zeta350";
    case CarModelId::Bastion65: return "Bastion65";
    case CarModelId::Roadster: return "Roadster";
    case CarModelId::Heritage9: return "Heritage9";
    case CarModelId::Saloon190: return "Saloon190";
    case CarModelId::Tourer: return "Tourer";
    case CarModelId::ShogunTrack: return "ShogunTrack";
    case CarModelId::Arrow7: return "Arrow7";
    case CarModelId::Legend1: return "Legend1";
    case CarModelId::Flatfour: return "Flatfour";
    case CarModelId::Sylph13: return "Sylph13";
    }
    // Reached when an integer without a model is cast to the enum, such as 43 or -1. The fixed
    // underlying type int makes such values legal, so a stored number can arrive here.
    return {};
}

} // namespace CodeBase::Data
