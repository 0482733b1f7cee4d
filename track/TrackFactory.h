#pragma once

#include <functional>
#include <optional>

#include "core/CoreFwd.h"
#include "core/ICoroutineRunner.h"
#include "core/LocationType.h"
#include "engine/random/Random.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "track/ITrackFactory.h"
#include "track/TrackBuilder.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Builds every race track: the campaign's (current location at its reached
// level), an online room's (from its TrackProfile) and a trial stage's (a
// given plan and level), each under the world root in one call.
//
// Campaign and online tracks have their static meshes merged 0.2 s of game
// time after the build, by the mesh merger given to SetMeshMerging; a track
// destroyed before then is skipped.
class TrackFactory : public ITrackFactory {
public:
    static constexpr float MergeDelay = 0.2f; // seconds of game time

    // The plan of a location (throws std::logic_error for one it does not hold).
    using LocationLookup = std::function<ITrackLocation&(Data::LocationType)>;
    using MeshMerger = std::function<void(Engine::Object& container, Data::LocationType location)>;
    // The static-data service's plans (ForTrack); the service must outlive the lookup.
    static LocationLookup LocationsOf(const Services::StaticData::IStaticDataService& staticData);

    // Every campaign build asks `progressService` for the player record's
    // location progress anew, so a record loaded again (or reset) is the one
    // read; `random` is the game's generator. Both, and the world root's
    // world, must outlive the factory.
    TrackFactory(LocationLookup locations, TrackBuilder::PartSource parts,
        Services::PersistentProgress::IPersistentProgressService& progressService, Engine::World& world,
        Engine::Object* worldRoot, Engine::Random& random);

    // The race's score keeper (may be null: nothing is told).
    void SetScoreKeeper(ITrackScoreKeeper* scoreKeeper) { _scoreKeeper = scoreKeeper; }
    // What the tracks' race features use (coins, checkpoints, drift zones);
    // without it tracks carry none. Must outlive the tracks.
    void SetFeatureServices(const TrackFeatureServices* services) { _services = services; }
    // The templates of the locations' scenery by resource path (null: none).
    void SetEnvironments(TrackBuilder::PartSource environments) { _environments = std::move(environments); }
    // Where and how the delayed mesh merging runs; without it nothing is merged.
    void SetMeshMerging(Infrastructure::ICoroutineRunner* runner, MeshMerger merger);

    RaceTrack CreateTrack(std::optional<int> seed = std::nullopt) override;
    RaceTrack CreateTrack(const TrackProfile& profile) override;
    RaceTrack CreateTrack(ITrackLocation& location, int level) override;
    ITrackLocation& LocationFor(Data::LocationType location) const override;
    ILocationEnvironment* CreateEnvironment(Engine::Object& root, ITrackLocation& location) override;

private:
    RaceTrack Build(int level, Data::LocationType location);
    RaceTrack Assemble(ITrackLocation& location, int level);
    void Optimize(const RaceTrack& track, Data::LocationType location);

    LocationLookup _locations;
    TrackBuilder::PartSource _parts;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Engine::World& _world;
    Engine::Handle<Engine::Object> _root;
    Engine::Random& _random;
    ITrackScoreKeeper* _scoreKeeper = nullptr;
    const TrackFeatureServices* _services = nullptr;
    Infrastructure::ICoroutineRunner* _runner = nullptr;
    MeshMerger _merger;
    TrackBuilder::PartSource _environments;
};

} // namespace CodeBase::Logic::Track
