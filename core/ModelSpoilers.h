#pragma once

#include <vector>

#include "core/SpoilerId.h"
#include "engine/random/RandomFwd.h"

namespace CodeBase::StaticData {

// The spoilers a car model can carry.
struct ModelSpoilers {
    Data::SpoilerId DefaultSpoiler = Data::SpoilerId::Undefined;
    std::vector<Data::SpoilerId> AvailableSpoilers;

    // A set with no spoiler at all.
    static ModelSpoilers CreateEmpty();

    // For a generated rival: None or one of the available spoilers, each with
    // the chance 1 in (available + 1).
    Data::SpoilerId GetRandom(Engine::Random& random) const;
    bool DoesNotExisted() const { return AvailableSpoilers.empty(); }
};

} // namespace CodeBase::StaticData
