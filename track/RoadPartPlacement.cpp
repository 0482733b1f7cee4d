#include "track/RoadPartPlacement.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"

namespace CodeBase::Logic::Track {

Engine::Vector3 RoadPartPlacement::Place(
    Engine::Component& part, Engine::Spline* road, Engine::Vector3 position, float verticalOffset)
{
    position.y += verticalOffset;
    part.GetTransform().SetPosition(position);
    Engine::Vector3 roadEnd = Engine::Vector3::Zero();
    if (road) {
        // Read before the rebuild: the curve still stands where the template
        // was made, at the origin, so this is the end relative to the part.
        if (road->PointCount() > 0)
            roadEnd = road->GetPointPosition(road->PointCount() - 1);
        road->Rebuild();
    }
    // Every other spline of the part (its path, deck, paint, barriers) moves
    // with it too.
    if (Engine::Object* object = part.GetObject()) {
        for (Engine::Spline* spline : object->GetComponentsInChildren<Engine::Spline>(true)) {
            if (spline != road)
                spline->Rebuild();
        }
    }
    return position + roadEnd;
}

} // namespace CodeBase::Logic::Track
