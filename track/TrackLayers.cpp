/*
 * Makes both Set calls before combining their results, so a refused Road does not skip Ground.
 */
#include "track/TrackLayers.h"

namespace CodeBase::Logic::Track {

bool TrackLayers::Register(Engine::Layers& layers)
{
    const bool road = layers.Set(Road, RoadName);
    const bool ground = layers.Set(Ground, GroundName);
    return road && ground;
}

} // namespace CodeBase::Logic::Track
