#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Engine {

// Reads templates and scenes (JSON object trees) from the asset database and
// builds them through the component registry. One object of a tree:
//
//   { "name": "Car", "tag": "car", "layer": 8, "active": true,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "CarController", "IsPlayer": false,
//                       "Wheels": { "ref": "Body/Wheels", "component": "VehicleWheels" } } ],
//     "children": [ { "name": "Body", "children": [ { "prefab": "Cars/Wheels", "name": "Wheels" } ] } ] }
//
// Every key is optional ("name" defaults to the file name for a root and to
// "Object" below it; rotation is Euler degrees). A node with "prefab" is an
// instance of that template: its own "name", "tag", "layer", "active" and
// "transform" replace the template root's, its "components" and "children"
// are added to it; references inside the nested template stay relative to
// its own root. A scene is a template too, or {"objects": [tree, ...]} for
// several top-level objects (references then start with a top-level name).
// Scenes live at "Scenes/<name>".
//
// Structure errors surface when a template is loaded, field errors when it is
// instantiated; both as AssetError naming the path and the field.
class TemplateLibrary {
public:
    // Both must outlive the library, and the library every template it gave
    // out (a template builds through it).
    TemplateLibrary(AssetDatabase& database, const ComponentRegistry& registry);
    ~TemplateLibrary();

    // The template at the resource path, parsed once and cached. Throws
    // AssetError when it is missing or malformed.
    std::shared_ptr<const Template> Load(std::string_view path);
    // A template from JSON text, for tests and tools (not cached).
    std::shared_ptr<const Template> Parse(std::string_view path, std::string_view jsonText);
    // Load and World::Instantiate in one; throws AssetError.
    Object* Instantiate(World& world, std::string_view path, Object* parent = nullptr);

    // The world's scene source: scene "Gameplay" is the template
    // "Scenes/Gameplay" (nullptr when there is no such file).
    World::SceneSource SceneSource();
    // Sets SceneSource() on the world.
    void Install(World& world);

    AssetDatabase& Database() const { return _database; }
    const ComponentRegistry& Registry() const { return _registry; }

private:
    AssetDatabase& _database;
    const ComponentRegistry& _registry;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> _cache;
};

} // namespace Engine
