#pragma once

#include "core/IAssetProvider.h"
#include "engine/assets/AssetsFwd.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Infrastructure::AssetManagement {

// The provider over the engine's asset database and, for instances, its
// template library and the world they are created in. All must outlive it.
class AssetProvider final : public IAssetProvider {
public:
    // Records only; Instantiate throws std::logic_error.
    explicit AssetProvider(Engine::AssetDatabase& database);
    AssetProvider(Engine::TemplateLibrary& templates, Engine::World& world);

    Engine::Object* Instantiate(std::string_view path) override;
    Engine::Object* Instantiate(std::string_view path, Engine::Object* parent) override;
    Engine::AssetDatabase& Database() override { return _database; }

private:
    Engine::AssetDatabase& _database;
    Engine::TemplateLibrary* _templates = nullptr;
    Engine::World* _world = nullptr;
};

} // namespace CodeBase::Infrastructure::AssetManagement
