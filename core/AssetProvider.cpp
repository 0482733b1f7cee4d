/*
 * Creates objects from templates and hands out the asset database. Both Instantiate overloads end
 * in the one taking a parent, so the check for a provider built with records only sits there.
 */
#include "core/AssetProvider.h"

#include <stdexcept>

#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/World.h"

namespace CodeBase::Infrastructure::AssetManagement {

AssetProvider::AssetProvider(Engine::AssetDatabase& database)
    : _database(database)
{
}

// The database is taken from the template library, so records and templates share one source.
AssetProvider::AssetProvider(Engine::TemplateLibrary& templates, Engine::World& world)
    : _database(templates.Database())
    , _templates(&templates)
    , _world(&world)
{
}

Engine::Object* AssetProvider::Instantiate(std::string_view path)
{
    // No parent is passed on as null.
    return Instantiate(path, nullptr);
}

Engine::Object* AssetProvider::Instantiate(std::string_view path, Engine::Object* parent)
{
    if (!_templates || !_world)
        throw std::logic_error(
            "AssetProvider: built without templates, cannot instantiate '" + std::string(path) + "'");
    return _templates->Instantiate(*_world, path, parent);
}

} // namespace CodeBase::Infrastructure::AssetManagement
