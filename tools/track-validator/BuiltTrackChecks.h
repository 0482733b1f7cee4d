#pragma once

#include <memory>
#include <string>
#include <vector>

#include "track/RaceTrack.h"
#include "track/TrackPartTemplate.h"

namespace Engine {
class Object;
class PhysicsWorld;
class Spline;
} // namespace Engine

namespace CodeBase::Tools {

// One part of a race's configuration whose template loaded.
struct PlannedPart {
    int Index = 0; // in the configuration: 0 is the start part
    std::string Path;
    std::shared_ptr<const Logic::Track::TrackPartTemplate> Template;
};

// The checks on one built track (see TrackValidator for the list). The
// planned parts are in configuration order; the track's container holds one
// placed part for each of them.
class BuiltTrackChecks {
public:
    BuiltTrackChecks(const Logic::Track::RaceTrack& track, const std::vector<PlannedPart>& planned,
        int configurationSize, const Engine::PhysicsWorld& physics, bool checkpointsRequired);

    // The failures, each the tail of a line after "<Location> race <n>":
    // " part <k> '<path>': <what>" or ": <what>".
    std::vector<std::string> Run();

private:
    struct Placed {
        const PlannedPart* Planned = nullptr;
        Engine::Object* Object = nullptr;
        Engine::Spline* Road = nullptr;
    };

    void Fail(const Placed* part, const std::string& what);
    void CheckGateAndFinish();
    void CheckChain();
    void CheckProgress();
    void CheckHeight();
    void CheckReserved();
    void CheckRoute();
    void CheckCheckpointPlacement();
    void CheckGround();
    const Placed* PartAtDistance(float distance) const;

    const Logic::Track::RaceTrack& _track;
    int _configurationSize;
    const Engine::PhysicsWorld& _physics;
    bool _checkpointsRequired;
    std::vector<Placed> _parts;
    std::vector<std::string> _failures;
};

} // namespace CodeBase::Tools
