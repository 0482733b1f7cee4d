#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// How far along the track a world position lies, as a share 0..1.
class ITrackProgress {
public:
    virtual ~ITrackProgress() = default;

    // Coarse (accurate false): the nearest sample point's index over the
    // number of points. Accurate: refined by projecting onto the stretch
    // between the nearest point and the neighbour on the position's side,
    // so it rises along the road even where the sample spacing changes
    // between parts. The share never quite reaches 1.
    virtual float ProgressionNormalizedAt(const Engine::Vector3& position, bool accurate) const = 0;
};

} // namespace CodeBase::Logic::Track
