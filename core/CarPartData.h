#pragma once

#include <string>

#include "core/UnlockMethod.h"

namespace CodeBase::StaticData {

// One body kit of a car model.
struct CarPartData {
    CarPartData() = default;
    // Id 0 is the stock body and is free; any other kit unlocks by scores.
    explicit CarPartData(int id)
        : Id(id)
        , UnlockMethod(id != 0 ? Data::UnlockMethod::Scores : Data::UnlockMethod::Non)
    {
    }

    int Id = 0;
    Data::UnlockMethod UnlockMethod = Data::UnlockMethod::Non;
    int UnlockValue = 0; // the car's Scores that unlock the kit
    std::string Icon; // resource path of the sprite
};

} // namespace CodeBase::StaticData
