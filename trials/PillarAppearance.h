#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "track/TrackFwd.h"
#include "trials/PillarObstacles.h"
#include "trials/PillarTypes.h"

namespace CodeBase::Logic::Trials {

// One look for all the pillars of a sky track. For every new track it gives
// each road part without pillars of its own a RoadPillars of the sky's style,
// makes the track's pillar material (the authored one, "<name> (Track)", with
// the finish height and the sky's colours), builds every pillar component
// with it and batches the pillars of the whole track into few draws.
class PillarAppearance : public Engine::Component {
public:
    static constexpr const char* TrackMaterialSuffix = " (Track)";

    // `material` is the authored pillar material, `sky` the material whose
    // colours and gradient the pillars copy; `style` the pillars given to
    // road parts that carry none.
    PillarAppearance(Engine::MaterialPtr material, Engine::MaterialPtr sky, PillarStyle style);

    void Apply(const Track::RaceTrack& track);
    // The pillars of the track as the clouds avoid them (the first 64).
    PillarObstacles ObstaclesOn(const Track::RaceTrack& track) const;

    const Engine::MaterialPtr& TrackMaterial() const { return _trackMaterial; }

    void OnDestroy() override { _trackMaterial.reset(); }

private:
    Engine::MaterialPtr _material;
    Engine::MaterialPtr _sky;
    PillarStyle _style;
    Engine::MaterialPtr _trackMaterial;
};

} // namespace CodeBase::Logic::Trials
