#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ITrackLocation.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "track/RaceTrack.h"
#include "track/TrackFwd.h"
#include "track/TrackOptions.h"

namespace CodeBase::Logic::Track {

// Assembles one track on a plan, synchronously, in this order:
//
//     TrackBuilder(plan, parts, scoreKeeper)
//         .CreateContainer(world, worldRoot).DefineOptionsFor(level).AddParts()
//         .BuildPath().BuildRoute(random).BuildStartPosition()
//         .AddBonusCoins().AddCheckpoints().Result();
//
// Every placed part gets its drift zones built for its road width; with
// feature services set (SetFeatureServices) parts above level 1 also get
// their coin run, and bonus coins and checkpoints come where the plan asks.
//
// Parts are chained end to end from the world origin. A part template that
// cannot be found or built is logged and left out; the track is assembled
// from the others, so a content fault costs a part, never the race.
class TrackBuilder {
public:
    // The template of a part's resource path; null when there is none.
    using PartSource = std::function<std::shared_ptr<const Engine::Template>(const std::string& path)>;
    static constexpr const char* ContainerName = "Track";

    TrackBuilder(ITrackLocation& location, PartSource parts, ITrackScoreKeeper* scoreKeeper = nullptr);

    // An empty "Track" object under the world root (null: at the top of the
    // scene), at the world origin.
    TrackBuilder& CreateContainer(Engine::World& world, Engine::Object* worldRoot);
    // Reads the level's rules from the plan and tells the score keeper
    // whether this is a platform bonus track (only ever on a bonus race).
    TrackBuilder& DefineOptionsFor(int level);
    // Places and fits every part of the level's configuration in order.
    TrackBuilder& AddParts();
    TrackBuilder& BuildPath();
    // The computer drivers' route over the placed parts (draws come from random later).
    TrackBuilder& BuildRoute(Engine::Random& random);
    TrackBuilder& BuildStartPosition();
    // Coin rows along the whole track, when the plan asks for them.
    TrackBuilder& AddBonusCoins();
    // Checkpoint gates, when the plan asks for them; handed to the start grid.
    TrackBuilder& AddCheckpoints();
    // What the race features use (may be null: no features; must outlive the track).
    void SetFeatureServices(const TrackFeatureServices* services) { _services = services; }
    RaceTrack Result() const;

    // --- what the steps found (for the steps that follow and for tests) -------------
    Engine::Object* Container() const { return _container.Get(); }
    int Level() const { return _level; }
    float RoadWidth() const { return _roadWidth; }
    bool IsWidthImposed() const { return _widthImposed; }
    bool IsBordersRequired() const { return _bordersRequired; }
    bool IsPlatformBonus() const { return _platformBonus; }
    const TrackOptions& Options() const { return _options; }
    const std::vector<PartPath*>& PartPaths() const { return _partPaths; }
    const Engine::Vector3& StartGatePosition() const { return _startGate; }
    const Engine::Vector3& FinishPosition() const { return _finish; }

private:
    ITrackLocation& _location;
    PartSource _parts;
    ITrackScoreKeeper* _scoreKeeper;
    Engine::Handle<Engine::Object> _container;
    int _level = 0;
    bool _platformBonus = false;
    bool _bordersRequired = false;
    bool _widthImposed = false;
    float _roadWidth = 0.0f;
    TrackOptions _options;
    std::vector<PartPath*> _partPaths;
    Engine::Vector3 _startGate{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _finish{0.0f, 0.0f, 0.0f};
    std::shared_ptr<TrackPath> _path;
    std::shared_ptr<TrackStartPosition> _startPosition;
    std::shared_ptr<const TrackRoute> _route;
    const TrackFeatureServices* _services = nullptr;
};

} // namespace CodeBase::Logic::Track
