#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFwd.h"

namespace CodeBase::Logic::Track {

// An authored drift zone on a part (next to its DriftZone): the stretch of
// the part path's spline from FromRange to ToRange. The part's assembly calls
// Initialize once the part stands in place.
class DriftZoneConfiguration : public Engine::Component {
public:
    float FromRange = 0.0f;
    float ToRange = 1.0f;
    // Authoring only (the zone's width on the road in the part tool).
    float Width = 18.0f;

    void SetSpline(Engine::Spline* spline);
    Engine::Spline* Spline() const { return _spline.Get(); }

    // Without a spline: logs "Drift zone '<name>' has no spline assigned" and
    // leaves the zone unbuilt. Otherwise sets the zone's range and builds it.
    void Initialize(float roadWidth);

private:
    Engine::Handle<Engine::Spline> _spline;
};

} // namespace CodeBase::Logic::Track
