#pragma once

#include <string>

namespace CodeBase::StaticData {

// Authored at "StaticData/World/LevelLightingData": the garage display car's
// materials, by resource path.
struct LevelLightingData {
    std::string ShopCarMaterial;
    std::string ShopGiftMaterial;

    const std::string& GetShopMaterial(bool isGift) const { return isGift ? ShopGiftMaterial : ShopCarMaterial; }
};

} // namespace CodeBase::StaticData
