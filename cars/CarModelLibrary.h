#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cars/CarBodyParameters.h"
#include "cars/CarModelParts.h"
#include "cars/CarModelTemplate.h"
#include "core/CarModelData.h"
#include "core/CarModelId.h"
#include "core/WheelRimId.h"
#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Cars::Core {

// Every car model's template, from the parametric bodies in "Cars/Bodies"
// and the car catalogue (which says how many body kits and which spoilers
// each model has). A catalogue model without a body record gets a plain
// default body (logged), so every model can be built. A model's meshes are
// built the first time it is asked for: a race needs a handful of the
// catalogue's models, the garage the rest.
//
//     CarModelLibrary models(database, staticData.AllCarModels());
//     world.Instantiate(*models.TemplateAt(modelData.Prefab), carObject);
class CarModelLibrary {
public:
    static constexpr std::string_view BodiesPath = "Cars/Bodies";

    CarModelLibrary(Engine::AssetDatabase& database, const std::vector<const StaticData::CarModelData*>& catalogue,
        CarMaterials materials = CarMaterials::Default());
    CarModelLibrary(const std::vector<CarBodyParameters>& bodies,
        const std::vector<const StaticData::CarModelData*>& catalogue,
        CarMaterials materials = CarMaterials::Default());

    // Null for a model the catalogue does not hold.
    std::shared_ptr<const CarModelTemplate> ModelTemplate(Data::CarModelId model) const;
    // By the catalogue's template path, "Cars/Models/<Model>"; null when unknown.
    std::shared_ptr<const CarModelTemplate> TemplateAt(std::string_view path) const;
    // Rims of that kind sized for the model's wheels (made on first use).
    std::shared_ptr<const Engine::Template> RimsTemplate(Data::CarModelId model, Data::WheelRimId rims);

    // The body the model was built from; null for a model the catalogue does not hold.
    const CarBodyParameters* Body(Data::CarModelId model) const;
    int Count() const { return static_cast<int>(_models.size()); }
    const CarMaterials& Materials() const { return _materials; }

private:
    void Build(
        const std::vector<CarBodyParameters>& bodies, const std::vector<const StaticData::CarModelData*>& catalogue);

    // What a model is built from, and the model once built.
    struct Model {
        CarBodyParameters body;
        int kits = 1;
        std::vector<Data::SpoilerId> spoilers;
        std::string path;
        mutable std::shared_ptr<const CarModelTemplate> built;
    };
    const std::shared_ptr<const CarModelTemplate>& Built(const Model& model) const;

    CarMaterials _materials;
    std::map<Data::CarModelId, Model> _models;
    std::map<Data::CarModelId, Data::WheelRimId> _defaultRims;
    std::map<std::pair<Data::CarModelId, Data::WheelRimId>, std::shared_ptr<const Engine::Template>> _rims;
};

} // namespace CodeBase::Cars::Core
