#pragma once

#include <memory>

#include "core/CarModelId.h"
#include "core/WheelRimId.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Garage {

// What the showroom asks of the game factory: the display model of a car on
// the podium and the rims the garage lets the player try on it.
class IShopModelFactory {
public:
    virtual ~IShopModelFactory() = default;
    // The display model of `modelId` under `parent` at local position zero,
    // with the look of the owned car of that model (the model's defaults
    // when it is not owned). Null (logged) for a model with no catalogue entry.
    virtual Engine::Object* CreateShopCarModel(Data::CarModelId modelId, Engine::Object* parent) = 0;
    // The rims template of `rimId` made to fit `modelId`; null when there is none.
    virtual std::shared_ptr<const Engine::Template> ShopRimsTemplate(Data::CarModelId modelId, Data::WheelRimId rimId)
        = 0;
};

} // namespace CodeBase::Garage
