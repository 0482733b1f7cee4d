/*
 * Turns scenery JSON into templates and keeps them by path. Load tries the cache, then asks the
 * database for the text and hands it to Parse, which either gives it to the parser registered for
 * its kind or runs Read and wraps the data in an EnvironmentTemplate. An AssetError thrown on the
 * way is caught in Load, which logs it and stores null. Results stay cached, null included, so a
 * kind has to be registered before the first Load of a file that uses it.
 */
#include "track/EnvironmentLibrary.h"

#include <array>

#include "engine/assets/detail/JsonRecordReader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "track/EnvironmentTemplate.h"

namespace CodeBase::Logic::Track {

namespace {

using Reader = Engine::detail::JsonRecordReader;

// A list in the file replaces what the vector held; without one the vector stays as it was. Layers
// start from the struct's defaults and keep their order in the file.
void ReadClouds(Reader& r, std::vector<CloudLayerData>& clouds)
{
    if (r.IsList("clouds"))
        clouds.clear();
    r.Records("clouds", [&clouds](Reader& c) {
        CloudLayerData layer;
        c.Float("height", layer.Height);
        c.Float("radius", layer.Radius);
        c.Int("puffs", layer.Puffs);
        c.Float("size", layer.Size);
        c.Float("speed", layer.Speed);
        c.Color("color", layer.Color);
        clouds.push_back(layer);
    });
}

void ReadCity(Reader& c, CityData& city)
{
    c.Int("seed", city.Seed);
    c.Float("radius", city.Radius);
    c.Float("clearing", city.Clearing);
    c.Int("towers", city.Towers);
    c.Float("minHeight", city.MinHeight);
    c.Float("maxHeight", city.MaxHeight);
    c.Float("minFootprint", city.MinFootprint);
    c.Float("maxFootprint", city.MaxFootprint);
    c.Float("windowBand", city.WindowBand);
    c.Colors("walls", city.Walls);
    c.Colors("windows", city.Windows);
    c.Colors("roofs", city.Roofs);
    c.Color("ground", city.Ground);
}

// Berths are bare arrays, not records, hence the raw access. The yaw lands in the vector's z and
// the scenery's z in its y, which BuildShips undoes. A bad entry is reported and skipped, so the
// good ones around it survive.
void ReadBerths(Reader& s, std::vector<Engine::Vector3>& berths)
{
    const Engine::detail::Json* list = s.Raw("berths");
    if (!list)
        return;
    if (!list->is_array()) {
        s.Problem("berths", "expected a list of [x, z, yaw]");
        return;
    }
    for (const auto& berth : *list) {
        // The size is tested before the elements are indexed, so a short entry such as [10, 5] is
        // turned down before berth[2] is touched.
        if (!berth.is_array() || berth.size() != 3 || !berth[0].is_number() || !berth[1].is_number()
            || !berth[2].is_number()) {
            s.Problem("berths", "a berth is [x, z, yaw]; one is left out");
            continue;
        }
        berths.emplace_back(berth[0].get<float>(), berth[1].get<float>(), berth[2].get<float>());
    }
}

} // namespace

EnvironmentData EnvironmentLibrary::Read(std::string_view path, std::string_view jsonText)
{
    const Engine::detail::Json root = Engine::detail::ParseRecordText(path, jsonText);
    std::vector<std::string> problems;
    Reader r(root, std::string(path), problems);
    EnvironmentData data;
    std::string kind;
    r.String("kind", kind);
    if (kind == "skyCity")
        data.Type = EnvironmentData::Kind::SkyCity;
    else if (kind == "seaPort")
        data.Type = EnvironmentData::Kind::SeaPort;
    else
        throw Engine::AssetError(std::string(path), "kind", "'" + kind + "' is not \"skyCity\" or \"seaPort\"");
    // The fields of both kinds are read whatever the kind is. Ships in a skyCity file are
    // therefore checked and stored, but Build does not use them.
    r.Colors("skyColors", data.SkyColors);
    r.Bool("fog", data.Fog);
    r.Record("city", [&data](Reader& c) { ReadCity(c, data.City); });
    r.Color("skyColor", data.SkyColor);
    r.Record("water", [&data](Reader& w) {
        w.Float("size", data.WaterSize);
        w.Color("color", data.Water);
        w.Color("deepColor", data.DeepWater);
    });
    r.Records("ships", [&data](Reader& s) {
        ShipData ship;
        s.Float("length", ship.Length);
        s.Float("beam", ship.Beam);
        s.Float("height", ship.Height);
        s.Color("hull", ship.Hull);
        s.Color("deck", ship.Deck);
        s.Int("containers", ship.Containers);
        s.Colors("containerColors", ship.ContainerColors);
        ReadBerths(s, ship.Berths);
        data.Ships.push_back(ship);
    });
    r.Records("islands", [&data](Reader& i) {
        IslandData island;
        i.Float("radius", island.Radius);
        i.Float("height", island.Height);
        i.Int("trees", island.Trees);
        i.Color("sand", island.Sand);
        i.Color("grass", island.Grass);
        i.Color("rock", island.Rock);
        i.Color("leaves", island.Leaves);
        data.Islands.push_back(island);
    });
    ReadClouds(r, data.Clouds);
    r.Done();
    // Logged before the sky check below, so the notes on odd fields still come out when that check
    // throws.
    for (const std::string& problem : problems)
        Engine::Log::Warning("Track", problem);
    // The sky's colour is picked by level from this list: without one there is no sky.
    if (data.Type == EnvironmentData::Kind::SkyCity && data.SkyColors.empty())
        throw Engine::AssetError(std::string(path), "skyColors", "the sky needs at least one colour");
    return data;
}

EnvironmentLibrary::EnvironmentLibrary(Engine::AssetDatabase& database, Engine::Random& random, int systemMemoryMb)
    : _database(database)
    , _random(random)
    , _systemMemoryMb(systemMemoryMb)
{
}

// Adding the same kind again replaces its parser. Parse looks here before the built-in kinds, so
// registering "skyCity" would take those files over.
void EnvironmentLibrary::AddKind(std::string kind, KindParser parser)
{
    _kinds[std::move(kind)] = std::move(parser);
}

std::shared_ptr<const Engine::Template> EnvironmentLibrary::Parse(
    std::string_view path, std::string_view jsonText) const
{
    // The kind has to be known before a parser can be chosen, so the text is parsed once just to
    // peek at it and again by whoever handles it. With nothing registered the peek is skipped. A
    // missing or unregistered kind falls through to Read, which rejects anything but its own two.
    if (!_kinds.empty()) {
        const Engine::detail::Json root = Engine::detail::ParseRecordText(path, jsonText);
        if (const auto kind = root.find("kind"); kind != root.end() && kind->is_string())
            if (const auto it = _kinds.find(kind->get<std::string>()); it != _kinds.end())
                return it->second(path, jsonText);
    }
    // The template keeps a reference to the generator, so the generator must outlive the templates
    // handed out as well as this library.
    return std::make_shared<EnvironmentTemplate>(std::string(path), Read(path, jsonText), _random, _systemMemoryMb);
}

std::shared_ptr<const Engine::Template> EnvironmentLibrary::Load(std::string_view path)
{
    if (const auto it = _cache.find(path); it != _cache.end())
        return it->second;
    std::shared_ptr<const Engine::Template> loaded;
    const std::optional<std::string> text = _database.LoadJsonText(path);
    if (!text) {
        Engine::Log::Error("Track", "no scenery at '" + std::string(path) + "'");
    } else {
        try {
            loaded = Parse(path, *text);
        } catch (const Engine::AssetError& error) {
            Engine::Log::Error("Track", std::string("broken scenery: ") + error.what());
        }
    }
    // Null is stored too: a missing or broken file is logged once, and later calls return null
    // without going back to the database.
    _cache.emplace(std::string(path), loaded);
    return loaded;
}

} // namespace CodeBase::Logic::Track
