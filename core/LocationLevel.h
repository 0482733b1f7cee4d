#pragma once

#include "core/LocationType.h"

namespace CodeBase::Data {

// One unlocked location and the next race number in it.
struct LocationLevel {
    LocationLevel() = default;
    LocationLevel(LocationType type, int level)
        : Type(type)
        , Level(level)
    {
    }

    LocationType Type = LocationType::Undefined;
    int Level = 0;

    bool operator==(const LocationLevel&) const = default;
};

} // namespace CodeBase::Data
