#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Trials {

// The track path read at a fixed step, for scenery that surrounds the track.
// With n = ceil(length / step) the samples lie at min(i x step, length) for
// i = 0..n, so even a path shorter than one step gives its start and end.
struct TrackPathSampling {
    static std::vector<Engine::Vector3> Sample(const Track::TrackPath& path, float step);
    // The samples' x and z (x, y of each result).
    static std::vector<Engine::Vector2> SampleFlat(const Track::TrackPath& path, float step);
    // The lowest height among the samples (0 for an empty path).
    static float LowestHeight(const Track::TrackPath& path, float step);
};

} // namespace CodeBase::Logic::Trials
