#include "track/TrackStaticData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "track/SeaPortTrackLocation.h"
#include "track/SkyCityTrackLocation.h"

namespace CodeBase::Logic::Track {

using nlohmann::json;

namespace {

class Reader {
public:
    explicit Reader(std::string_view path)
        : _path(path)
    {
    }

    template <typename T> void Read(const json& object, const char* key, T& target, const std::string& where) const
    {
        if (!object.contains(key) || object[key].is_null())
            return;
        const json& value = object[key];
        bool fits = false;
        if constexpr (std::is_same_v<T, bool>)
            fits = value.is_boolean();
        else if constexpr (std::is_same_v<T, int>)
            fits = value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 1000;
        else if constexpr (std::is_same_v<T, float>)
            // Past the float range the conversion is undefined (an infinite road width, in practice).
            fits = value.is_number() && std::isfinite(value.get<double>())
                && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
        else if constexpr (std::is_same_v<T, std::string>)
            fits = value.is_string();
        else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            fits = value.is_array();
            for (const json& item : value)
                fits = fits && item.is_string();
        }
        if (!fits) {
            Engine::Log::Error("Track",
                _path + ": " + where + key + ": unusable value " + value.dump()
                    + ", kept "
                      "the default");
            return;
        }
        target = value.get<T>();
    }

    void TestTrack(const json& object, const char* key, TestTrackLocation& track) const
    {
        if (!object.contains(key))
            return;
        const json& value = object[key];
        const std::string where = std::string(key) + ".";
        if (!value.is_object()) {
            Engine::Log::Error("Track", _path + ": " + key + ": expected an object, kept the defaults");
            return;
        }
        Read(value, "IsActive", track.IsActive, where);
        Read(value, "StartPart", track.StartPart, where);
        Read(value, "FinishPart", track.FinishPart, where);
        Read(value, "RaceParts", track.RaceParts, where);
        Read(value, "Environment", track.EnvironmentTemplate, where);
        Read(value, "RoadWidth", track.RoadWidth, where);
        Read(value, "CheckpointsRequired", track.CheckpointsRequired, where);
        Read(value, "BordersRequired", track.BordersRequired, where);
        Read(value, "DriversNumber", track.DriversNumber, where);
        Read(value, "MaxSpeedBoost", track.MaxSpeedBoostValue, where);
        Read(value, "RivalSlowdownAllowed", track.RivalSlowdownAllowedValue, where);
        Read(value, "SpeedDifficultyApplied", track.SpeedDifficultyAppliedValue, where);
        Read(value, "PerformanceMultiplier", track.PerformanceMultiplierValue, where);
    }

    // A plan's object; null (logged) when the record has none or it is not an object.
    const json* Plan(const json& object, const char* key, const std::string& where) const
    {
        if (!object.contains(key)) {
            Engine::Log::Error("Track", _path + ": no " + where + key + "; its races have no race parts");
            return nullptr;
        }
        if (!object[key].is_object()) {
            Engine::Log::Error(
                "Track", _path + ": " + where + key + ": expected an object; its races have no race parts");
            return nullptr;
        }
        return &object[key];
    }

    void SkyCity(const json& root, SkyCityTrackLocation& plan) const
    {
        const json* value = Plan(root, "SkyCity", "");
        if (!value)
            return;
        Read(*value, "Environment", plan.EnvironmentTemplate, "SkyCity.");
        Read(*value, "StartPart", plan.StartPart, "SkyCity.");
        Read(*value, "FinishPart", plan.FinishPart, "SkyCity.");
        for (const PartType type : AllPartTypes)
            Read(*value, std::string(ToString(type)).c_str(), plan.PartsOf(type), "SkyCity.");
    }

    void Port(const json& root, SeaPortTrackLocation& plan) const
    {
        const json* value = Plan(root, "Port", "");
        if (!value)
            return;
        Read(*value, "Environment", plan.EnvironmentTemplate, "Port.");
        const json* generator = Plan(*value, "Generator", "Port.");
        if (!generator)
            return;
        TrackConfigGenerator& parts = plan.Generator;
        Read(*generator, "StartPart", parts.StartPart, "Port.Generator.");
        Read(*generator, "FinishPart", parts.FinishPart, "Port.Generator.");
        for (int difficulty = 0; difficulty <= TrackConfigGenerator::MaxDifficulty; ++difficulty) {
            Read(*generator, std::string(TrackConfigGenerator::DifficultyName(difficulty)).c_str(),
                parts.PartsOf(difficulty), "Port.Generator.");
        }
    }

private:
    std::string _path;
};

} // namespace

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
    auto skyCity = std::make_shared<SkyCityTrackLocation>();
    auto port = std::make_shared<SeaPortTrackLocation>();
    data->SkyCity = skyCity;
    data->Port = port;
    const json root = json::parse(jsonText, nullptr, false);
    if (!root.is_object()) {
        Engine::Log::Error("Track", std::string(path) + ": not a JSON object; the track data is empty");
        return data;
    }
    const Reader reader(path);
    if (root.contains("Prefabs") && root["Prefabs"].is_object()) {
        reader.Read(root["Prefabs"], "Coin", data->Prefabs.Coin, "Prefabs.");
        reader.Read(root["Prefabs"], "Checkpoint", data->Prefabs.Checkpoint, "Prefabs.");
    }
    reader.TestTrack(root, "VideoSetupTrack", *data->VideoSetupTrack);
    reader.TestTrack(root, "TestTrack", *data->TestTrack);
    reader.SkyCity(root, *skyCity);
    reader.Port(root, *port);
    return data;
}

void TrackStaticData::RegisterLoader(Engine::AssetDatabase& database)
{
    if (database.HasLoader<StaticData::TrackStaticData>())
        return;
    database.RegisterLoader<StaticData::TrackStaticData>(
        {".json"}, [](const Engine::AssetFile& file) -> std::shared_ptr<StaticData::TrackStaticData> {
            const std::optional<std::string> text = file.ReadText();
            if (!text)
                throw Engine::AssetError(file.path, "", "the file cannot be read");
            return Parse(file.path, *text);
        });
}

} // namespace CodeBase::Logic::Track
