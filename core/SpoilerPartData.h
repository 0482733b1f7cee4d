#pragma once

#include <string>

#include "core/ModelCategoryId.h"
#include "core/SpoilerId.h"
#include "core/UnlockMethod.h"

namespace CodeBase::StaticData {

// A spoiler in the shop. For coin spoilers UnlockValue is the price; records
// order by UnlockValue.
struct SpoilerPartData {
    Data::SpoilerId Id = Data::SpoilerId::Undefined;
    Data::UnlockMethod UnlockMethod = Data::UnlockMethod::Non;
    int UnlockValue = 0;
    Data::ModelCategoryId Category = Data::ModelCategoryId::Uncommon;
    std::string Icon; // resource path of the sprite
    std::string Prefab; // resource path of the spoiler template

    friend bool operator<(const SpoilerPartData& a, const SpoilerPartData& b) { return a.UnlockValue < b.UnlockValue; }
};

} // namespace CodeBase::StaticData
