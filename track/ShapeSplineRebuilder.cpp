/*
 * Rebuilds the spline at start, or does nothing without one.
 */
#include "track/ShapeSplineRebuilder.h"

namespace CodeBase::Logic::Track {

void ShapeSplineRebuilder::Start()
{
    if (Engine::Spline* spline = _spline.Get())
        spline->Rebuild();
}

} // namespace CodeBase::Logic::Track
