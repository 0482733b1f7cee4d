#pragma once

#include <string>

namespace CodeBase::StaticData {

// Templates the track builder places, by resource path.
struct TrackPrefab {
    std::string Coin;
    std::string Checkpoint;
};

} // namespace CodeBase::StaticData
