/*
 * Gives a part one drift zone for each turn found on its path. Setup has to store the template
 * before Create, which scans the path, builds the zones under a container and reserves the
 * stretches around their ends. Each call to Create makes a new container.
 */
#include "track/DriftZoneMaster.h"

#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "track/DriftZone.h"
#include "track/ITrackScoreKeeper.h"
#include "track/PartPath.h"
#include "track/PathTurns.h"

namespace CodeBase::Logic::Track {

void DriftZoneMaster::Setup(std::shared_ptr<const Engine::Template> zone, const ITrackScoreKeeper* scoreKeeper)
{
    _zone = std::move(zone);
    _scoreKeeper = scoreKeeper;
}

void DriftZoneMaster::Create(float roadWidth)
{
    // Made ahead of the checks, so a part without a path or template still gets an empty
    // container.
    Engine::Object* container = GetWorld().CreateObject(ContainerName, GetObject());
    container->GetTransform().SetPosition(Engine::Vector3::Zero());
    _container = container->GetHandle();

    PartPath* path = GetComponent<PartPath>();
    if (!path || !_zone)
        return;
    const float difficulty = _scoreKeeper ? _scoreKeeper->GlobalDifficulty() : 0.0f;
    PathTurns scan(*path, difficulty);
    for (const TrackTurn& turn : scan.Find().All()) {
        Engine::Object* object = GetWorld().Instantiate(*_zone, container);
        auto* zone = object ? object->GetComponent<DriftZone>() : nullptr;
        if (!zone)
            continue;
        zone->SetParams(turn, roadWidth);
        zone->Initialize();
        const float begin = static_cast<float>(turn.Begin);
        const float end = static_cast<float>(turn.End);
        // A turn beginning at 0.30 reserves 0.24 to 0.36; one at 0.02 passes -0.04 as the lower
        // bound, unclamped.
        path->AddNormalizedSubSegment(begin - ReserveMargin, begin + ReserveMargin);
        path->AddNormalizedSubSegment(end - ReserveMargin, end + ReserveMargin);
    }
}

} // namespace CodeBase::Logic::Track
