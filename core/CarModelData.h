#pragma once

#include <string>
#include <vector>

#include "core/CarColorId.h"
#include "core/CarModelId.h"
#include "core/CarPartData.h"
#include "core/EngineSoundType.h"
#include "core/ModelCategoryId.h"
#include "core/ModelSpoilers.h"
#include "core/ObtainMethod.h"
#include "core/WheelRimId.h"
#include "engine/math/Color.h"

namespace CodeBase::StaticData {

// One car model of the catalogue, authored under "StaticData/CarModels".
// Templates, materials, textures and sprites are referenced by resource path
// and loaded by whoever shows them.
class CarModelData {
public:
    Data::CarModelId CarModel = Data::CarModelId::StallionOld; // unique key of the catalogue
    std::string Name; // display name, a proper name shown as it stands in every language
    std::string Prefab; // the car's template
    bool Gift = false; // won through the gift meter, not sold
    Data::EngineSoundType EngineType = Data::EngineSoundType::I4German;
    std::string CarMaterial; // body material in races
    std::string DefaultTexture; // body texture in the garage
    Engine::Color DefaultColor = Engine::Color::White();
    Data::CarColorId DefaultColorId = Data::CarColorId::Non; // used while the car's ColorId is Non
    int Price = 1; // sort key of the price orderings; at least 1
    Data::ModelCategoryId Category = Data::ModelCategoryId::Uncommon;
    ObtainMethod Obtain;
    std::string ModelIcon;
    Data::WheelRimId DefaultRims = Data::WheelRimId::Default; // used while the car's RimId is Default
    ModelSpoilers Spoilers;
    std::vector<CarPartData> BodyKits; // in display order

    // The display colour of Category as authored.
    Engine::Color CategoryColor() const { return _categoryColor; }
    void SetCategoryColor(Engine::Color color) { _categoryColor = color; }

    // The data editor's check after every edit: a Price of 0 or less becomes
    // 1, and the category colour is recomputed from Category (the packed
    // value written as "#RRGGBB").
    void Validate();

private:
    Engine::Color _categoryColor = Engine::Color::White();
};

} // namespace CodeBase::StaticData
