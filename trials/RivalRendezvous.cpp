/*
 * Puts one rival under a RendezvousPace when a trial begins. Begin looks up the road spline around
 * its own object and picks the lead rival; if the spline or either car is absent, no pace is
 * installed.
 */
#include "trials/RivalRendezvous.h"

#include <memory>

#include "cars/CarController.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "race/RivalBrain.h"
#include "track/TrackPartRoadMesh.h"
#include "trials/RendezvousPace.h"
#include "trials/TrialContext.h"

namespace CodeBase::Trials {

void RivalRendezvous::Begin(const TrialContext& context)
{
    const auto* road = GetObject()->GetComponentInParent<Logic::Track::TrackPartRoadMesh>(true);
    const auto* mesh = road ? road->GetObject()->GetComponentInChildren<Engine::SplineMeshGenerator>(true) : nullptr;
    Engine::Spline* spline = mesh ? mesh->GetSpline() : nullptr;
    Race::RivalBrain* lead = nullptr;
    for (Race::RivalBrain* rival : context.Rivals) {
        // The highest id leads, and on equal ids the earlier rival stays. Null entries are
        // skipped.
        if (rival && (!lead || rival->Id() > lead->Id()))
            lead = rival;
    }
    Cars::Core::CarController* rivalCar = lead ? lead->Car() : nullptr;
    if (!spline || !rivalCar || !context.Car)
        return;
    lead->PaceBy(std::make_shared<RendezvousPace>(*spline, *context.Car->GetObject(), *rivalCar->GetObject(), Rules()));
}

} // namespace CodeBase::Trials
