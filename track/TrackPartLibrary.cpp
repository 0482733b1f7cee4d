/*
 * Turns part files into shared read-only templates. Load tries the cache, then fetches the text
 * and hands it to Parse, which builds the template. Load turns an Engine::AssetError into a log
 * line and a null result, while direct callers of Parse get the exception.
 */
#include "track/TrackPartLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLoader.h"

namespace CodeBase::Logic::Track {

TrackPartLibrary::TrackPartLibrary(
    Engine::AssetDatabase& database, const TrackPartFeatures* features, Engine::TemplateLibrary* templates)
    : _database(database)
    , _features(features)
    , _templates(templates)
{
}

TrackPartLibrary::~TrackPartLibrary() = default;

std::shared_ptr<const TrackPartTemplate> TrackPartLibrary::Parse(std::string_view path, std::string_view jsonText) const
{
    TrackPartData data = TrackPartLoader::Parse(path, jsonText);
    // Has to come before the template is made, because data is moved into it.
    for (const auto& [slot, json] : data.Features) {
        if (!_features || !_features->Has(slot))
            Engine::Log::Info("Track", std::string(path) + ": no builder for the '" + slot + "' slot yet; left out");
    }
    return std::make_shared<TrackPartTemplate>(std::string(path), std::move(data), _features, _templates);
}

std::shared_ptr<const TrackPartTemplate> TrackPartLibrary::Load(std::string_view path)
{
    if (const auto it = _cache.find(path); it != _cache.end())
        return it->second;
    // Stays null on both failure paths, and that null is cached: later calls for the path return
    // it without trying the file again.
    std::shared_ptr<const TrackPartTemplate> loaded;
    const std::optional<std::string> text = _database.LoadJsonText(path);
    if (!text) {
        Engine::Log::Error("Track", "no track part at '" + std::string(path) + "'");
    } else {
        try {
            loaded = Parse(path, *text);
        } catch (const Engine::AssetError& error) {
            Engine::Log::Error("Track", std::string("broken track part: ") + error.what());
        }
    }
    // A missing or broken part is remembered too, so it is reported once.
    _cache.emplace(std::string(path), loaded);
    return loaded;
}

} // namespace CodeBase::Logic::Track
