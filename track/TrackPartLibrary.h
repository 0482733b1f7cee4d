#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetsFwd.h"
#include "track/TrackFwd.h"
#include "track/TrackPartTemplate.h"

namespace CodeBase::Logic::Track {

// The part templates under data/ by resource path ("Track/Parts/Straight"),
// each read once and kept.
class TrackPartLibrary {
public:
    // All must outlive the library; features may be null, and so may
    // templates (the reader of the objects parts embed, which are then left out).
    explicit TrackPartLibrary(Engine::AssetDatabase& database, const TrackPartFeatures* features = nullptr,
        Engine::TemplateLibrary* templates = nullptr);
    ~TrackPartLibrary();

    // The template, or null (logged once) when the file is missing or broken.
    std::shared_ptr<const TrackPartTemplate> Load(std::string_view path);
    // A template from JSON text (not kept); throws Engine::AssetError.
    std::shared_ptr<const TrackPartTemplate> Parse(std::string_view path, std::string_view jsonText) const;

private:
    Engine::AssetDatabase& _database;
    const TrackPartFeatures* _features;
    Engine::TemplateLibrary* _templates;
    std::map<std::string, std::shared_ptr<const TrackPartTemplate>, std::less<>> _cache;
};

} // namespace CodeBase::Logic::Track
