#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase::Logic::Track {

// How far along the track a world position lies, as a share 0..1.
class ITrackProgress {
public:
    virtual ~ITrackProgress() = default;

    // Coarse (accurate false): the nearest sample point's index over the
    // number of points. Accurate: refined by projecting onto the nearer
    // neighbouring stretch. The share never quite reaches 1.
    virtual float ProgressionNormalizedAt(const Engine::Vector3& position, bool accurate) const = 0;
};

} // namespace CodeBase::Logic::Track
