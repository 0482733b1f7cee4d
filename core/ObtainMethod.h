#pragma once

#include <variant>

namespace CodeBase::StaticData {

// How a car model is obtained; the authored record names one of these kinds.

// Sold in the garage for Value coins.
struct CoinsPrice {
    int Value = 0;
    bool operator==(const CoinsPrice&) const = default;
};

// A gift car, which comes from the gift meter.
struct GiftUnlock {
    bool operator==(const GiftUnlock&) const = default;
};

// Won rather than bought.
struct ChallengeUnlock {
    bool operator==(const ChallengeUnlock&) const = default;
};

// Every new player owns it from the first run; never offered for sale.
struct OwnedFromStart {
    bool operator==(const OwnedFromStart&) const = default;
};

// std::monostate stands for a record whose obtain method was not authored;
// such a model is none of the kinds above.
using ObtainMethod = std::variant<std::monostate, CoinsPrice, GiftUnlock, ChallengeUnlock, OwnedFromStart>;

} // namespace CodeBase::StaticData
