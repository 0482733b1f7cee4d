/*
 * Dresses a placed track's pillars and reports the room they take. Apply fills in missing pillar
 * components, prepares one material shared by them all, then builds and batches them. ObstaclesOn
 * only reads, so it sees the pillars Apply adds only after that call. Without a container or an
 * authored material, Apply returns early and keeps the previous track material.
 */
#include "trials/PillarAppearance.h"

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "track/RaceTrack.h"
#include "track/TrackPartRoadMesh.h"
#include "trials/RoadPillars.h"

namespace CodeBase::Logic::Trials {

namespace {

constexpr const char* PillarsName = "Pillars";

std::vector<RoadPillars*> PillarsUnder(Engine::Object& container)
{
    return container.GetComponentsInChildren<RoadPillars>(false);
}

} // namespace

PillarAppearance::PillarAppearance(Engine::MaterialPtr material, Engine::MaterialPtr sky, PillarStyle style)
    : _material(std::move(material))
    , _sky(std::move(sky))
    , _style(style)
{
}

void PillarAppearance::Apply(const Track::RaceTrack& track)
{
    Engine::Object* container = track.Container();
    if (container == nullptr || !_material)
        return;
    // Added pillars hang under the road's own object, so a second Apply on the same track finds
    // them and adds no duplicates.
    for (Track::TrackPartRoadMesh* road : container->GetComponentsInChildren<Track::TrackPartRoadMesh>(false))
        if (road->GetObject()->GetComponentsInChildren<RoadPillars>(true).empty())
            GetWorld().CreateObject(PillarsName, road->GetObject())->AddComponent<RoadPillars>(_style);

    // Working on a copy keeps this track's height and colours out of the authored material.
    _trackMaterial = std::make_shared<Engine::Material>(*_material);
    _trackMaterial->name = _material->name + TrackMaterialSuffix;
    _trackMaterial->SetFloat("_TrackHeight", track.FinishPosition().y);
    // Without a sky the copy keeps the authored colours and gradient.
    if (_sky) {
        for (const char* colour : {"_ZenithColor", "_HorizonColor", "_NadirColor"})
            _trackMaterial->SetColor(colour, _sky->GetColor(colour));
        for (const char* value : {"_GradientHeight", "_GradientPower", "_NadirHeight"})
            _trackMaterial->SetFloat(value, _sky->GetFloat(value));
    }

    // The parts were just placed: the overlap checks must see them there.
    Engine::PhysicsWorld::Get(GetWorld()).SyncTransforms();
    // Pillar components that end up without geometry are left out of the batch.
    std::vector<Engine::Object*> built;
    for (RoadPillars* pillars : PillarsUnder(*container)) {
        pillars->Construct(_trackMaterial);
        if (pillars->HasGeometry())
            built.push_back(pillars->GetObject());
    }
    if (!built.empty())
        Engine::StaticBatching::Combine(built, *container);
}

PillarObstacles PillarAppearance::ObstaclesOn(const Track::RaceTrack& track) const
{
    // Both lists grow together, so one index describes the same pillar in each.
    std::vector<Engine::Vector4> lines, sizes;
    if (Engine::Object* container = track.Container())
        for (const RoadPillars* pillars : PillarsUnder(*container))
            for (const PillarObstacle& obstacle : pillars->Obstacles()) {
                lines.push_back(obstacle.Line());
                sizes.push_back(obstacle.Size());
            }
    return PillarObstacles(lines, sizes);
}

} // namespace CodeBase::Logic::Trials
