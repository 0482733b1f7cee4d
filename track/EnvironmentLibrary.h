#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetsFwd.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Template.h"
#include "track/EnvironmentData.h"

namespace CodeBase::Logic::Track {

// The locations' scenery templates, read from data/ by resource path
// ("Track/Environments/SkyCity"), each read once. A missing or broken file
// (not JSON, an unknown kind, a SkyCity sky without colours) is logged and
// gives null; odd fields are logged and keep their defaults.
class EnvironmentLibrary {
public:
    // The islands and berths draw from `random`; `systemMemoryMb` picks the
    // water's look. Both the database and the generator must outlive the library.
    EnvironmentLibrary(Engine::AssetDatabase& database, Engine::Random& random, int systemMemoryMb);

    // Scenery kinds made outside the track folder (the trials' "sky"): a file
    // whose "kind" is `kind` is handed to `parser`, which returns its template
    // or throws Engine::AssetError.
    using KindParser
        = std::function<std::shared_ptr<const Engine::Template>(std::string_view path, std::string_view jsonText)>;
    void AddKind(std::string kind, KindParser parser);

    std::shared_ptr<const Engine::Template> Load(std::string_view path);
    // Throws Engine::AssetError for text that cannot be scenery.
    std::shared_ptr<const Engine::Template> Parse(std::string_view path, std::string_view jsonText) const;
    static EnvironmentData Read(std::string_view path, std::string_view jsonText);

private:
    Engine::AssetDatabase& _database;
    Engine::Random& _random;
    int _systemMemoryMb;
    std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>> _cache;
    std::map<std::string, KindParser, std::less<>> _kinds;
};

} // namespace CodeBase::Logic::Track
