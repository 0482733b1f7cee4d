#pragma once

#include <memory>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFwd.h"
#include "track/ICheckpoint.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Spaces checkpoint gates along the track path, off the reserved stretches
// (drift zones, coin runs), numbered from 1, leaving at least one spacing
// free before the end of the track:
//
//     CheckpointsBuilder(path, raceProgress, template, roadWidth)
//         .CreateContainer(track).UpdateDeltaDistance(difficulty).Build();
//     startPosition.SetCheckpoints(builder.Checkpoints());
//
// A candidate that falls into a reserved stretch moves to the stretch's
// nearer edge. Where that edge lies behind the last gate (a stretch at least
// twice the spacing long) the candidate goes past the stretch instead, so
// placement always moves on and ends.
class CheckpointsBuilder {
public:
    static constexpr int InitialCheckpoint = 1;
    static constexpr float BaseSpacing = 130.0f; // metres at difficulty 0
    static constexpr float SpacingPerDifficulty = 50.0f; // metres more at difficulty 1
    static constexpr const char* ContainerName = "Checkpoints";

    // Where the gates go, in metres along the track (no objects made).
    struct Plan {
        std::vector<float> Distances;
        // Some candidate had to jump past a reserved stretch (the stretch is
        // at least twice the spacing long: a content fault worth reporting).
        bool JumpedStretch = false;
    };
    static Plan PlanFor(const TrackPath& path, float spacing);
    static float SpacingFor(float difficulty) { return BaseSpacing + SpacingPerDifficulty * difficulty; }

    // The path and the record must outlive the gates; haptic may be null.
    CheckpointsBuilder(const TrackPath& path, Data::RaceProgress* raceProgress,
        std::shared_ptr<const Engine::Template> checkpoint, float roadWidth,
        Services::Haptics::HapticWrapper* haptic = nullptr);

    // A new "Checkpoints" object under the parent, at world position zero.
    CheckpointsBuilder& CreateContainer(Engine::Object& parent);
    // Spacing = 130 + 50 x difficulty metres (difficulty 0..1).
    CheckpointsBuilder& UpdateDeltaDistance(float difficulty);
    CheckpointsBuilder& Build();

    float Spacing() const { return _spacing; }
    Engine::Object* Container() const { return _container.Get(); }
    // In track order.
    const std::vector<const ICheckpoint*>& Checkpoints() const { return _checkpoints; }

private:
    void AddCheckpointAt(float distance);

    const TrackPath& _path;
    Data::RaceProgress* _raceProgress;
    std::shared_ptr<const Engine::Template> _template;
    float _roadWidth;
    Services::Haptics::HapticWrapper* _haptic;
    Engine::Handle<Engine::Object> _container;
    float _spacing = BaseSpacing;
    int _nextId = InitialCheckpoint;
    std::vector<const ICheckpoint*> _checkpoints;
};

} // namespace CodeBase::Logic::Track
