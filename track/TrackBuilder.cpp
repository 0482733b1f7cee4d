/*
 * Assembles a race track in steps: a container, the level's options, the parts placed one after
 * another, then path, start position, route, coins and checkpoints, and last the RaceTrack. The
 * steps share results through members, so their order counts: AddParts needs the container and the
 * options, and supplies the part paths, start gate and finish from which path and route are built.
 * Coins and checkpoints are passed over without an error when something they need is absent.
 */
#include "track/TrackBuilder.h"

#include <stdexcept>

#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineRebuildBatch.h"
#include "track/BonusTrackCoins.h"
#include "track/CheckpointsBuilder.h"
#include "track/ITrackScoreKeeper.h"
#include "track/PartPath.h"
#include "track/RoadCurbs.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackPartBuilder.h"
#include "track/TrackRaceFeatures.h"
#include "track/TrackRouteBuilder.h"
#include "track/TrackSplineBorder.h"

namespace CodeBase::Logic::Track {

TrackBuilder::TrackBuilder(ITrackLocation& location, PartSource parts, ITrackScoreKeeper* scoreKeeper)
    : _location(location)
    , _parts(std::move(parts))
    , _scoreKeeper(scoreKeeper)
{
}

TrackBuilder& TrackBuilder::CreateContainer(Engine::World& world, Engine::Object* worldRoot)
{
    Engine::Object* container = world.CreateObject(ContainerName, worldRoot);
    container->GetTransform().SetPosition(Engine::Vector3::Zero());
    // Kept as a handle; the steps that add objects look it up again and check for null in case the
    // container is gone.
    _container = container->GetHandle();
    return *this;
}

TrackBuilder& TrackBuilder::DefineOptionsFor(int level)
{
    _level = level;
    const bool isBonus = _location.IsBonus(level);
    const int drivers = _location.DriversNumberFor(level);
    // The location is asked about a platform only for a bonus level, so a platform bonus always
    // counts as a bonus too.
    _platformBonus = isBonus && _location.IsPlatformBonus(level);
    _roadWidth = _location.RoadWithFor(level);
    _bordersRequired = _location.IsRequiredBordersFor(level);
    _widthImposed = _location.IsRoadWidthAppliedFor(level);
    _options = TrackOptions(drivers, isBonus, _location.MaxSpeedBoost(), _location.RivalSlowdownAllowed(),
        _location.SpeedDifficultyApplied(), _location.PerformanceMultiplier());
    if (_scoreKeeper)
        _scoreKeeper->SetPlatformBonusTrack(_platformBonus);
    return *this;
}

TrackBuilder& TrackBuilder::AddParts()
{
    Engine::Object* container = _container.Get();
    if (!container)
        throw std::logic_error("TrackBuilder::AddParts before CreateContainer");
    // The point where the next part begins. PlaceAt moves it on; a part that is left out does not,
    // so the following one joins the last part placed.
    Engine::Vector3 chain = Engine::Vector3::Zero();
    CurbJoin join = CurbJoin::None(); // curb stripes run on from part to part
    const std::vector<std::string> configuration = _location.ConfigurationFor(_level);
    for (std::size_t i = 0; i < configuration.size(); ++i) {
        const std::string& path = configuration[i];
        const std::shared_ptr<const Engine::Template> part = _parts ? _parts(path) : nullptr;
        if (!part) {
            Engine::Log::Error(
                "Track", "race " + std::to_string(_level) + ": part '" + path + "' left out (not found)");
            continue;
        }
        // Placing a part moves its splines, and fitting it to the road width
        // then changes most of what is laid along them: each mesh is built
        // once, for where the part stands and the width it gets.
        Engine::SplineRebuildBatch batch;
        TrackPartBuilder builder(*container, _roadWidth);
        try {
            // Only an AssetError is limited to this one part; other exceptions end AddParts.
            builder.CreateFrom(*part);
        } catch (const Engine::AssetError& error) {
            Engine::Log::Error(
                "Track", "race " + std::to_string(_level) + ": part '" + path + "' left out: " + error.what());
            continue;
        }
        builder.PlaceAt(chain).UpdateRoadWidth(_widthImposed).ConstructCollider().AdjustRaceGates();
        if (Engine::Object* placed = builder.Part()) {
            // The width is read from the builder after UpdateRoadWidth, so drift zones, borders
            // and curbs all use the one the part ended up with.
            TrackRaceFeatures::CreateDriftZones(*placed, builder.RoadWidth());
            if (_level > 1 && _services)
                TrackRaceFeatures::TryAddCoins(*placed, *_services);
            TrackSplineBorder::UpdateAll(*placed, builder.RoadWidth(), _bordersRequired);
            join = RoadCurbs::ConstructAll(*placed, builder.RoadWidth(), join);
        }
        // Tied to the first entry of the configuration, not to the first part that was placed.
        if (i == 0)
            _startGate = builder.RaceGatePosition();
        if (PartPath* path = builder.Path())
            _partPaths.push_back(path);
    }
    // After the last part the chain position is the end of the track.
    _finish = chain;
    return *this;
}

TrackBuilder& TrackBuilder::BuildPath()
{
    _path = std::make_shared<TrackPath>(TrackPathBuilder(_partPaths, _startGate).Build());
    return *this;
}

TrackBuilder& TrackBuilder::BuildRoute(Engine::Random& random)
{
    _route = std::make_shared<TrackRoute>(TrackRouteBuilder(_partPaths, _startGate, _finish, random).Build());
    return *this;
}

TrackBuilder& TrackBuilder::AddBonusCoins()
{
    Engine::Object* container = _container.Get();
    if (!_path || !container || !_services || !_location.IsRequiredCoinsFor(_level))
        return *this;
    BonusTrackCoins(*_path, *container, _services->Coin).Create();
    return *this;
}

TrackBuilder& TrackBuilder::AddCheckpoints()
{
    Engine::Object* container = _container.Get();
    // Needs BuildStartPosition first, since the finished checkpoints are handed to the start
    // position below.
    if (!_path || !_startPosition || !container || !_services || !_location.IsRequiredCheckpointsFor(_level))
        return *this;
    CheckpointsBuilder checkpoints(
        *_path, _services->RaceProgress, _services->Checkpoint, _roadWidth, _services->HapticGate());
    checkpoints.CreateContainer(*container).UpdateDeltaDistance(_services->Difficulty()).Build();
    _startPosition->SetCheckpoints(checkpoints.Checkpoints());
    return *this;
}

TrackBuilder& TrackBuilder::BuildStartPosition()
{
    // A caller may leave out BuildPath; a path already built is kept.
    if (!_path)
        BuildPath();
    _startPosition = std::make_shared<TrackStartPosition>(_path, _startGate, _options.DriversNumber());
    return *this;
}

RaceTrack TrackBuilder::Result() const
{
    if (!_path || !_startPosition)
        throw std::logic_error("TrackBuilder::Result before BuildPath and BuildStartPosition");
    // The route may still be null here, as the check above asks only for the path and the start
    // position.
    return RaceTrack(_container, _path, _startPosition, _finish, _options, _route);
}

} // namespace CodeBase::Logic::Track
