/*
 * Turns the authored JSON track record into a TrackStaticData and decides which plan serves each
 * location. Parse creates both location plans first, then passes one reader through the sections,
 * and each section fills its plan or test track in place. Unusable values are gathered in a shared
 * list and logged at the end, while a missing plan is logged as soon as it is noticed.
 * GetLocations later combines the plans with the two overrides, and RegisterLoader connects Parse
 * to the asset database.
 */
#include "track/TrackStaticData.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/base/Log.h"
#include "track/SeaPortTrackLocation.h"
#include "track/SkyCityTrackLocation.h"

namespace CodeBase::Logic::Track {

using Engine::detail::Json;
using Engine::detail::JsonRecordReader;

namespace {

// Fills an existing track in place, so a field whose value is unusable keeps what the track held
// before the call, which in Parse is the default.
void ReadTestTrack(JsonRecordReader& reader, const char* key, TestTrackLocation& track)
{
    reader.Record(key, [&track](JsonRecordReader& value) {
        value.Bool("IsActive", track.IsActive);
        value.String("StartPart", track.StartPart);
        value.String("FinishPart", track.FinishPart);
        value.Strings("RaceParts", track.RaceParts);
        value.String("Environment", track.EnvironmentTemplate);
        value.Float("RoadWidth", track.RoadWidth);
        value.Bool("CheckpointsRequired", track.CheckpointsRequired);
        value.Bool("BordersRequired", track.BordersRequired);
        value.Int("DriversNumber", track.DriversNumber, 0, 1000);
        value.Float("MaxSpeedBoost", track.MaxSpeedBoostValue);
        value.Bool("RivalSlowdownAllowed", track.RivalSlowdownAllowedValue);
        value.Bool("SpeedDifficultyApplied", track.SpeedDifficultyAppliedValue);
        value.Float("PerformanceMultiplier", track.PerformanceMultiplierValue);
    });
}

// A location's plan; its absence is logged, since every race there would
// then be built without race parts.
void ReadPlan(JsonRecordReader& reader, const char* key, const std::function<void(JsonRecordReader&)>& read)
{
    // Absence is logged directly instead of going into the list of problems, whose entries are
    // worded as bad values. A key that is present with the wrong type passes this check and is
    // left for Record to report.
    if (!reader.Has(key)) {
        Engine::Log::Error("Track", reader.Where() + ": no " + key + "; its races have no race parts");
        return;
    }
    reader.Record(key, read);
}

void ReadSkyCity(JsonRecordReader& reader, SkyCityTrackLocation& plan)
{
    ReadPlan(reader, "SkyCity", [&plan](JsonRecordReader& value) {
        value.String("Environment", plan.EnvironmentTemplate);
        value.String("StartPart", plan.StartPart);
        value.String("FinishPart", plan.FinishPart);
        // The type names double as the JSON keys, so renaming one in ToString also changes the
        // authored format.
        for (const PartType type : AllPartTypes)
            value.Strings(ToString(type), plan.PartsOf(type));
    });
}

void ReadPort(JsonRecordReader& reader, SeaPortTrackLocation& plan)
{
    ReadPlan(reader, "Port", [&plan](JsonRecordReader& value) {
        value.String("Environment", plan.EnvironmentTemplate);
        // Generator is checked separately from Port, so a port record without it still gets its
        // environment and logs the missing part list.
        ReadPlan(value, "Generator", [&plan](JsonRecordReader& generator) {
            TrackConfigGenerator& parts = plan.Generator;
            generator.String("StartPart", parts.StartPart);
            generator.String("FinishPart", parts.FinishPart);
            // The bound is inclusive: MaxDifficulty is itself a valid difficulty with its own
            // list.
            for (int difficulty = 0; difficulty <= TrackConfigGenerator::MaxDifficulty; ++difficulty)
                generator.Strings(TrackConfigGenerator::DifficultyName(difficulty), parts.PartsOf(difficulty));
        });
    });
}

} // namespace

// The map is built anew on each call, so a change to IsActive or to a plan shows in the next call,
// but not in maps already handed out.
TrackStaticData::LocationMap TrackStaticData::GetLocations() const
{
    LocationMap locations;
    if (SkyCity)
        locations[Data::LocationType::SkyCity] = SkyCity;
    if (Port)
        locations[Data::LocationType::Port] = Port;
    std::shared_ptr<ITrackLocation> fixed;
    if (VideoSetupTrack && VideoSetupTrack->IsActive)
        fixed = VideoSetupTrack;
    else if (TestTrack && TestTrack->IsActive)
        fixed = TestTrack;
    // Both keys are set even if a plan is null: with Port unset and the test track active, Port
    // still maps to the test track.
    if (fixed) {
        // The same keys, every one serving the fixed track.
        locations[Data::LocationType::SkyCity] = fixed;
        locations[Data::LocationType::Port] = fixed;
    }
    return locations;
}

std::shared_ptr<TrackStaticData> TrackStaticData::Parse(std::string_view path, std::string_view jsonText)
{
    auto data = std::make_shared<TrackStaticData>();
    // Both plans always exist, so a location never goes missing; a record
    // without one serves it with no race parts (and says so).
    auto skyCity = std::make_shared<SkyCityTrackLocation>();
    // The locals keep the concrete types, which the readers below need to reach the plans' fields;
    // the record holds the same objects through the interface.
    auto port = std::make_shared<SeaPortTrackLocation>();
    data->SkyCity = skyCity;
    data->Port = port;
    const Json root = Engine::detail::ParseDocument(jsonText);
    if (!root.is_object()) {
        Engine::Log::Error("Track", std::string(path) + ": not a JSON object; the track data is empty");
        // Both plans are already attached, so even this early return gives callers a record with
        // an entry for each location.
        return data;
    }
    std::vector<std::string> problems;
    JsonRecordReader reader(root, std::string(path), problems);
    reader.Record("Prefabs", [&data](JsonRecordReader& prefabs) {
        prefabs.String("Coin", data->Prefabs.Coin);
        prefabs.String("Checkpoint", data->Prefabs.Checkpoint);
    });
    ReadTestTrack(reader, "VideoSetupTrack", *data->VideoSetupTrack);
    ReadTestTrack(reader, "TestTrack", *data->TestTrack);
    ReadSkyCity(reader, *skyCity);
    ReadPort(reader, *port);
    // This key is named here because no read above asks for it.
    reader.Done({"_about"});
    for (const std::string& problem : problems) {
        // "<path>.<field>: <why>" becomes "<path>.<field>: unusable value (<why>), kept the default".
        const std::size_t colon = problem.find(": ");
        if (colon == std::string::npos)
            Engine::Log::Error("Track", problem);
        else
            Engine::Log::Error("Track",
                problem.substr(0, colon) + ": unusable value (" + problem.substr(colon + 2) + "), kept the default");
    }
    return data;
}

void TrackStaticData::RegisterLoader(Engine::AssetDatabase& database)
{
    // The check and the registration both use the base record type, so code that asks for the base
    // record receives this derived one.
    if (database.HasLoader<StaticData::TrackStaticData>())
        return;
    database.RegisterLoader<StaticData::TrackStaticData>(
        {".json"}, [](const Engine::AssetFile& file) -> std::shared_ptr<StaticData::TrackStaticData> {
            const std::optional<std::string> text = file.ReadText();
            // An unreadable file is an error for the caller, unlike bad content, which Parse logs
            // and replaces with defaults.
            if (!text)
                throw Engine::AssetError(file.path, "", "the file cannot be read");
            return Parse(file.path, *text);
        });
}

} // namespace CodeBase::Logic::Track
