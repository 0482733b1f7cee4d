/*
 * Walks from a transform up to its part's road mesh, down to the block generator and on to its
 * spline, then scales the road's nominal width by the spline's size there.
 */
#include "track/RoadWidthProbe.h"

#include "engine/scene/Object.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {

bool RoadWidthProbe::TryWidthAt(const Engine::Transform& point, float& width)
{
    // Cleared first, so each early return leaves 0.
    width = 0.0f;
    const TrackPartRoadMesh* road = point.GetObject().GetComponentInParent<TrackPartRoadMesh>(true);
    if (!road)
        return false;
    const auto* generator = road->GetObject()->GetComponentInChildren<Engine::SplineBlockGenerator>(true);
    const Engine::Spline* spline = generator ? generator->GetSpline() : nullptr;
    if (!spline)
        return false;
    const double t = spline->Project(point.Position(), ProjectionSubdivisions, 0.0, 1.0);
    width = road->Width() * spline->Evaluate(t).size;
    return true;
}

} // namespace CodeBase::Logic::Track
