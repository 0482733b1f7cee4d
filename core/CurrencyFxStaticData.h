#pragma once

#include <string>

namespace CodeBase::StaticData {

// Authored at "StaticData/UI/CurrencyFxStaticData": the coin image that the
// coin burst flies into the coins counter.
struct CurrencyFxStaticData {
    std::string CoinPrefab; // resource path of the template
};

} // namespace CodeBase::StaticData
