#pragma once

#include "engine/spline/SplineFwd.h"

namespace CodeBase::Logic::Track {

// A sustained turn of a part's road, as spline parameters 0..1.
struct TrackTurn {
    Engine::Spline* Spline = nullptr;
    double Begin = 0.0;
    double End = 0.0;
};

} // namespace CodeBase::Logic::Track
