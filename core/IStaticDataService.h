#pragma once

#include <vector>

#include "core/CarModelData.h"
#include "core/CarModelId.h"
#include "core/GiftsConfiguration.h"
#include "core/IService.h"
#include "core/RimPartData.h"
#include "core/ShopStaticData.h"
#include "core/SpoilerId.h"
#include "core/SpoilerPartData.h"
#include "core/WheelRimId.h"

namespace CodeBase::Services::StaticData {

// Read-only access to the authored records, loaded once at start-up. This is
// the car-catalogue part: the models, the shop's parts and the gift
// configuration. Records are owned by the service and live for the whole run;
// the pointers handed out never dangle while it lives.
class IStaticDataService : public Infrastructure::Services::IService {
public:
    // Number of distinct car models in the catalogue.
    virtual int CarModelsCount() const = 0;
    // The model's record, or null when the catalogue has none.
    virtual const CodeBase::StaticData::CarModelData* ForCarModel(Data::CarModelId modelId) const = 0;
    // Every model except gift cars, by Price ascending (ties in catalogue
    // order).
    virtual std::vector<const CodeBase::StaticData::CarModelData*> PurchasingModelsByPrice() const = 0;
    // Every model by Price ascending (ties in catalogue order).
    virtual std::vector<const CodeBase::StaticData::CarModelData*> AllCarModelsByPrice() const = 0;
    // Every model in catalogue order.
    virtual std::vector<const CodeBase::StaticData::CarModelData*> AllCarModels() const = 0;
    // The gift configuration, fetched afresh on every call.
    virtual const CodeBase::StaticData::GiftsConfiguration* ForGifts() const = 0;
    // The first shop record of those rims or that spoiler, or null.
    virtual const CodeBase::StaticData::RimPartData* ForRims(Data::WheelRimId rimId) const = 0;
    virtual const CodeBase::StaticData::SpoilerPartData* ForSpoiler(Data::SpoilerId spoilerId) const = 0;
    virtual const CodeBase::StaticData::ShopStaticData& ShopData() const = 0;
    // The shop's spoilers by UnlockValue ascending (ties in authored order).
    virtual const std::vector<const CodeBase::StaticData::SpoilerPartData*>& SpoilersByUnlockValue() const = 0;
};

} // namespace CodeBase::Services::StaticData
