/*
 * Gives each spoiler a fixed number and a name, with an array for walking through them and a
 * function from value to name. The enum, the array and the switch are three hand-kept copies of
 * one list, so a new spoiler has to be added to all of them and the array's size of 54 raised with
 * it. An entry missing from the array is passed over by code that walks it, and one missing from
 * the switch gets an empty name. Everything here is constexpr and holds no state.
 */
#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// Spoilers. Undefined stands for the model's own spoiler, None for no spoiler.
enum class SpoilerId : int {
    // The one negative value. A position in AllSpoilerIds is not the number: None sits at index 0,
    // and up to Shop29 the index is the number plus one.
    None = -1,
    // Zero, so a value-initialised SpoilerId means Undefined. A slot left unfilled in
    // AllSpoilerIds would read as Undefined too.
    Undefined = 0,
    Stock = 1,
    // From here the number is the shop index plus two: Shop0 is 2, Shop10 is 12 and Shop29 is 31.
    Shop0 = 2,
    Shop1 = 3,
    Shop2 = 4,
    Shop3 = 5,
    Shop4 = 6,
    Shop5 = 7,
    Shop6 = 8,
    Shop7 = 9,
    Shop8 = 10,
    Shop9 = 11,
    Shop10 = 12,
    Shop11 = 13,
    Shop12 = 14,
    Shop13 = 15,
    Shop14 = 16,
    Shop15 = 17,
    Shop16 = 18,
    Shop17 = 19,
    Shop18 = 20,
    Shop19 = 21,
    Shop20 = 22,
    Shop21 = 23,
    Shop22 = 24,
    Shop23 = 25,
    Shop24 = 26,
    Shop25 = 27,
    Shop26 = 28,
    Shop27 = 29,
    Shop28 = 30,
    Shop29 = 31,
    // A second run starts at 100, leaving 32 to 99 without names. In AllSpoilerIds this entry
    // follows Shop29 directly, at index 33, so the gap does not exist there.
    StockCorsair = 100,
    StockKestrel86 = 101,
    StockSylph15 = 102,
    StockTouring = 103,
    StockBrawler = 104,
    StockHatch2 = 105,
    StockShogun34 = 106,
    StockShogun35 = 107,
    StockStallion15 = 108,
    StockHighland = 109,
    StockRotor7 = 110,
    StockZenith = 111,
    StockZeta350 = 112,
    StockRoadster = 113,
    StockHeritage9 = 114,
    StockTourer = 115,
    StockShogunTrack = 116,
    StockArrow7 = 117,
    StockLegend1 = 118,
    StockFlatfour = 119,
    // Authored records may give an enum by name or by number, so renaming or renumbering an entry
    // changes what existing records mean.
    StockSylph13 = 120,
};

// Every named value, in declaration order.
inline constexpr std::array<SpoilerId, 54> AllSpoilerIds = {
    SpoilerId::None,
    SpoilerId::Undefined,
    SpoilerId::Stock,
    SpoilerId::Shop0,
    SpoilerId::Shop1,
    SpoilerId::Shop2,
    SpoilerId::Shop3,
    SpoilerId::Shop4,
    SpoilerId::Shop5,
    SpoilerId::Shop6,
    SpoilerId::Shop7,
    SpoilerId::Shop8,
    SpoilerId::Shop9,
    SpoilerId::Shop10,
    SpoilerId::Shop11,
    SpoilerId::Shop12,
    SpoilerId::Shop13,
    SpoilerId::Shop14,
    SpoilerId::Shop15,
    SpoilerId::Shop16,
    SpoilerId::Shop17,
    SpoilerId::Shop18,
    SpoilerId::Shop19,
    SpoilerId::Shop20,
    SpoilerId::Shop21,
    SpoilerId::Shop22,
    SpoilerId::Shop23,
    SpoilerId::Shop24,
    SpoilerId::Shop25,
    SpoilerId::Shop26,
    SpoilerId::Shop27,
    SpoilerId::Shop28,
    SpoilerId::Shop29,
    SpoilerId::StockCorsair,
    SpoilerId::StockKestrel86,
    SpoilerId::StockSylph15,
    SpoilerId::StockTouring,
    SpoilerId::StockBrawler,
    SpoilerId::StockHatch2,
    SpoilerId::StockShogun34,
    SpoilerId::StockShogun35,
    SpoilerId::StockStallion15,
    SpoilerId::StockHighland,
    SpoilerId::StockRotor7,
    SpoilerId::StockZenith,
    SpoilerId::StockZeta350,
    SpoilerId::StockRoadster,
    SpoilerId::StockHeritage9,
    SpoilerId::StockTourer,
    SpoilerId::StockShogunTrack,
    SpoilerId::StockArrow7,
    SpoilerId::StockLegend1,
    SpoilerId::StockFlatfour,
    SpoilerId::StockSylph13,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(SpoilerId value)
{
    // There is no default label, which lets a compiler that checks enum switches point out an
    // enumerator without a case. The views refer to string literals, so they stay valid for the
    // whole run.
    switch (value) {
    case SpoilerId::None: return "None";
    case SpoilerId::Undefined: return "Undefined";
    case SpoilerId::Stock: return "Stock";
    case SpoilerId::Shop0: return "Shop0";
    case SpoilerId::Shop1: return "Shop1";
    case SpoilerId::Shop2: return "Shop2";
    case SpoilerId::Shop3: return "Shop3";
    case SpoilerId::Shop4: return "Shop4";
    case SpoilerId::Shop5: return "Shop5";
    case SpoilerId::Shop6: return "Shop6";
    case SpoilerId::Shop7: return "Shop7";
    case SpoilerId::Shop8: return "Shop8";
    case SpoilerId::Shop9: return "Shop9";
    case SpoilerId::Shop10: return "Shop10";
    case SpoilerId::Shop11: return "Shop11";
    case SpoilerId::Shop12: return "Shop12";
    case SpoilerId::Shop13: return "Shop13";
    case SpoilerId::Shop14: return "Shop14";
    case SpoilerId::Shop15: return "Shop15";
    case SpoilerId::Shop16: return "Shop16";
    case SpoilerId::Shop17: return "Shop17";
    case SpoilerId::Shop18: return "Shop18";
    case SpoilerId::Shop19: return "Shop19";
    case SpoilerId::Shop20: return "Shop20";
    case SpoilerId::Shop21: return "Shop21";
    case SpoilerId::Shop22: return "Shop22";
    case SpoilerId::Shop23: return "Shop23";
    case SpoilerId::Shop24: return "Shop24";
    case SpoilerId::Shop25: return "Shop25";
    case SpoilerId::Shop26: return "Shop26";
    case SpoilerId::Shop27: return "Shop27";
    case SpoilerId::Shop28: return "Shop28";
    case SpoilerId::Shop29: return "Shop29";
    case SpoilerId::StockCorsair: return "StockCorsair";
    case SpoilerId::StockKestrel86: return "StockKestrel86";
    case SpoilerId::StockSylph15: return "StockSylph15";
    case SpoilerId::StockTouring: return "StockTouring";
    case SpoilerId::StockBrawler: return "StockBrawler";
    case SpoilerId::StockHatch2: return "StockHatch2";
    case SpoilerId::StockShogun34: return "StockShogun34";
    case SpoilerId::StockShogun35: return "StockShogun35";
    case SpoilerId::StockStallion15: return "StockStallion15";
    case SpoilerId::StockHighland: return "StockHighland";
    case SpoilerId::StockRotor7: return "StockRotor7";
    case SpoilerId::StockZenith: return "StockZenith";
    case SpoilerId::StockZeta350: return "StockZeta350";
    case SpoilerId::StockRoadster: return "StockRoadster";
    case SpoilerId::StockHeritage9: return "StockHeritage9";
    case SpoilerId::StockTourer: return "StockTourer";
    case SpoilerId::StockShogunTrack: return "StockShogunTrack";
    case SpoilerId::StockArrow7: return "StockArrow7";
    case SpoilerId::StockLegend1: return "StockLegend1";
    case SpoilerId::StockFlatfour: return "StockFlatfour";
    case SpoilerId::StockSylph13: return "StockSylph13";
    }
    // Reached by a number without an enumerator, such as 50 cast to SpoilerId. The view is empty
    // and its data() is null, so check the size before handing the pointer to C code.
    return {};
}

} // namespace CodeBase::Data
