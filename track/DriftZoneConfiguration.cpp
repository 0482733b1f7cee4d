/*
 * Passes an authored stretch of spline on to the DriftZone of the same object; SetSpline has to
 * come before Initialize, and the zone gets its range before its own Initialize builds from it.
 */
#include "track/DriftZoneConfiguration.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "track/DriftZone.h"

namespace CodeBase::Logic::Track {

void DriftZoneConfiguration::SetSpline(Engine::Spline* spline)
{
    _spline = Engine::MakeHandle(spline);
}

void DriftZoneConfiguration::Initialize(float roadWidth)
{
    Engine::Spline* spline = _spline.Get();
    if (!spline) {
        Engine::Log::Error("Track", "Drift zone '" + GetObject()->Name() + "' has no spline assigned");
        return;
    }
    // An object without a DriftZone is skipped without a log entry.
    if (auto* zone = GetComponent<DriftZone>()) {
        zone->SetRange(spline, FromRange, ToRange, roadWidth);
        zone->Initialize();
    }
}

} // namespace CodeBase::Logic::Track
