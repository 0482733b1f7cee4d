#pragma once

#include <string>

#include "core/ModelCategoryId.h"
#include "core/UnlockMethod.h"
#include "core/WheelRimId.h"

namespace CodeBase::StaticData {

// A set of rims in the shop. For coin rims UnlockValue is the price.
struct RimPartData {
    Data::WheelRimId Id = Data::WheelRimId::Default;
    Data::UnlockMethod UnlockMethod = Data::UnlockMethod::Non;
    int UnlockValue = 0;
    Data::ModelCategoryId Category = Data::ModelCategoryId::Uncommon;
    std::string Icon; // resource path of the sprite
    std::string Prefab; // resource path of the rims template
};

} // namespace CodeBase::StaticData
