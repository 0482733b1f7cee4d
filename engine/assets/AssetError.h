#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A broken or missing authored asset: a template that does not parse, a field
// of the wrong kind, a reference to nothing. what() reads
// "<path>: <field>: <problem>", e.g.
//   "UI/Hud/Panel: children[0].components[1].target: 'Body/Wheels' names no object"
// Thrown by template loading and instantiation (and by asset loaders); callers
// log it and fall back.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string path, std::string field, const std::string& problem)
        : std::runtime_error(Compose(path, field, problem))
        , _path(std::move(path))
        , _field(std::move(field))
    {
    }

    // The resource path of the asset ("UI/Hud/Panel").
    const std::string& Path() const { return _path; }
    // Where in the asset ("children[0].components[1].target"); empty for the whole asset.
    const std::string& Field() const { return _field; }

private:
    static std::string Compose(const std::string& path, const std::string& field, const std::string& problem)
    {
        return field.empty() ? path + ": " + problem : path + ": " + field + ": " + problem;
    }
    std::string _path;
    std::string _field;
};

} // namespace Engine
