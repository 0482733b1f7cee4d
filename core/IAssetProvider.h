#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Infrastructure::AssetManagement {

// Authored assets by resource path ("StaticData/Shop/ShopStaticData",
// "UI/Screen/FailScreen"): records and other typed assets through the asset
// database's loaders, and instances of templates in the scene.
class IAssetProvider : public Services::IService {
public:
    // A new instance of the template at the path, at the top of the scene or
    // under `parent`. A path that names no template throws Engine::AssetError.
    virtual Engine::Object* Instantiate(std::string_view path) = 0;
    virtual Engine::Object* Instantiate(std::string_view path, Engine::Object* parent) = 0;

    // Every asset of type T under the folder, in the order ListAll gives
    // (byte order of the paths); broken ones are logged and left out.
    template <typename T> std::vector<std::shared_ptr<T>> LoadAll(std::string_view path)
    {
        return Database().LoadAll<T>(path);
    }
    // The asset of type T at the path; null when there is none. A broken
    // file throws Engine::AssetError.
    template <typename T> std::shared_ptr<T> Load(std::string_view path) { return Database().Load<T>(path); }
    // The resource paths under a folder, in the order LoadAll visits them.
    std::vector<std::string> ListAll(std::string_view path) { return Database().ListAll(path); }

    // The asset database the provider reads.
    virtual Engine::AssetDatabase& Database() = 0;
};

} // namespace CodeBase::Infrastructure::AssetManagement
