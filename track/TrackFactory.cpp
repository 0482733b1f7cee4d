/*
 * Turns a location and a level into a finished RaceTrack. The seed and profile overloads of
 * CreateTrack set or keep the random state and go through Build, which looks up the plan,
 * assembles the track and schedules the mesh merge; the overload for a given plan goes straight to
 * Assemble and so is never merged. The setters fill in optional collaborators, which must be in
 * place before the build that is to use them.
 */
#include "track/TrackFactory.h"

#include <stdexcept>

#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "track/ILocationEnvironment.h"

namespace CodeBase::Logic::Track {

namespace {

// Takes its arguments by value because the coroutine outlives the call that started it. The handle
// gives null once the container is destroyed, where a plain pointer would dangle.
Engine::Routine MergeLater(
    Engine::Handle<Engine::Object> container, Data::LocationType location, TrackFactory::MeshMerger merger)
{
    co_await Engine::WaitForSeconds(TrackFactory::MergeDelay);
    // The race may have been torn down in the meantime: nothing left to merge.
    if (Engine::Object* track = container.Get())
        merger(*track, location);
}

} // namespace

TrackFactory::TrackFactory(LocationLookup locations, TrackBuilder::PartSource parts,
    Services::PersistentProgress::IPersistentProgressService& progressService, Engine::World& world,
    Engine::Object* worldRoot, Engine::Random& random)
    : _locations(std::move(locations))
    , _parts(std::move(parts))
    , _progressService(progressService)
    , _world(world)
    , _root(Engine::MakeHandle(worldRoot))
    , _random(random)
{
}

// The lambda keeps only a reference and asks the service on every call, so locations added later
// are found too.
TrackFactory::LocationLookup TrackFactory::LocationsOf(const Services::StaticData::IStaticDataService& staticData)
{
    return [&staticData](Data::LocationType location) -> ITrackLocation& { return staticData.ForTrack(location); };
}

void TrackFactory::SetMeshMerging(Infrastructure::ICoroutineRunner* runner, MeshMerger merger)
{
    _runner = runner;
    _merger = std::move(merger);
}

ILocationEnvironment* TrackFactory::CreateEnvironment(Engine::Object& root, ITrackLocation& location)
{
    const std::string path = location.Environment();
    // A location may name no scenery (the development track): it races over the void.
    if (path.empty())
        return nullptr;
    const std::shared_ptr<const Engine::Template> scenery = _environments ? _environments(path) : nullptr;
    if (!scenery)
        return nullptr;
    try {
        Engine::Object* made = _world.Instantiate(*scenery, &root);
        auto* environment = made ? made->GetComponent<ILocationEnvironment>() : nullptr;
        // A scenery without the expected component is taken down again, so no unusable object
        // stays under the root.
        if (made && !environment)
            _world.Destroy(made);
        return environment;
    } catch (const std::exception& error) {
        Engine::Log::Error("Track", "The scenery '" + path + "' could not be made: " + error.what());
        return nullptr;
    }
}

ITrackLocation& TrackFactory::LocationFor(Data::LocationType location) const
{
    if (!_locations)
        throw std::logic_error("TrackFactory: no location lookup");
    return _locations(location);
}

RaceTrack TrackFactory::CreateTrack(std::optional<int> seed)
{
    // Tests whether a seed was given, not its value, so seed 0 is used as well. Without one the
    // generator keeps its state.
    if (seed)
        _random.InitState(*seed);
    const Data::LocationProgress& location = _progressService.Progress().Location;
    return Build(location.Level(), location.Current);
}

RaceTrack TrackFactory::CreateTrack(const TrackProfile& profile)
{
    // Seeding comes before the lookup, so a profile with an unknown location throws with the
    // generator already reset.
    _random.InitState(profile.Seed);
    return Build(profile.Level, profile.Location);
}

RaceTrack TrackFactory::CreateTrack(ITrackLocation& location, int level)
{
    return Assemble(location, level);
}

RaceTrack TrackFactory::Build(int level, Data::LocationType location)
{
    // Looked up before anything is made, so a location without a plan throws and leaves no
    // half-built container in the world.
    ITrackLocation& plan = LocationFor(location);
    RaceTrack track = Assemble(plan, level);
    Optimize(track, location);
    return track;
}

RaceTrack TrackFactory::Assemble(ITrackLocation& location, int level)
{
    TrackBuilder builder(location, _parts, _scoreKeeper);
    builder.SetFeatureServices(_services);
    // The calls form one ordered chain starting with the container. BuildRoute is the only step
    // handed the game's generator.
    return builder.CreateContainer(_world, _root.Get())
        .DefineOptionsFor(level)
        .AddParts()
        .BuildPath()
        .BuildRoute(_random)
        .BuildStartPosition()
        .AddBonusCoins()
        .AddCheckpoints()
        .Result();
}

void TrackFactory::Optimize(const RaceTrack& track, Data::LocationType location)
{
    // Merging needs both the runner and the merger; if either is missing, the track just stays
    // unmerged.
    if (!_runner || !_merger)
        return;
    _runner->StartCoroutine(MergeLater(track.ContainerHandle(), location, _merger));
}

} // namespace CodeBase::Logic::Track
