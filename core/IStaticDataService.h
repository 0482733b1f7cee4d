#pragma once

#include <string>
#include <vector>

#include "core/AdStrategyCatalog.h"
#include "core/CarColorsData.h"
#include "core/CarModelData.h"
#include "core/CarModelId.h"
#include "core/CloudServicesConfig.h"
#include "core/GiftsConfiguration.h"
#include "core/IService.h"
#include "core/ITrackLocation.h"
#include "core/LevelLightingData.h"
#include "core/LocalizationSettings.h"
#include "core/LocationType.h"
#include "core/MonetizationSettings.h"
#include "core/OnlineConfig.h"
#include "core/PrivacyStaticData.h"
#include "core/RimPartData.h"
#include "core/ShopStaticData.h"
#include "core/SocialSettings.h"
#include "core/SoundStaticData.h"
#include "core/SpoilerId.h"
#include "core/SpoilerPartData.h"
#include "core/TrackPrefab.h"
#include "core/TrialsCatalog.h"
#include "core/UIStaticData.h"
#include "core/WheelRimId.h"

namespace CodeBase::Services::StaticData {

// Read-only access to the authored records, loaded once at start-up (Load)
// before any other service reads them. Records are owned by the service and
// live for the whole run; the references and pointers handed out never
// dangle while it lives.
class IStaticDataService : public Infrastructure::Services::IService {
public:
    // Reads every record from its resource path (see StaticDataService).
    virtual void Load() = 0;

    // --- the car catalogue ----------------------------------------------------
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
    virtual const CodeBase::StaticData::CarColorsData& CarColors() const = 0;

    // --- the world ------------------------------------------------------------
    virtual const CodeBase::StaticData::TrackPrefab& TrackPrefabs() const = 0;
    // The plan of that location. A location without a plan is a programming
    // error: std::logic_error "Track Locations Dictionary doesn't have <name>
    // key" (the location's name, "Undefined" for Undefined).
    virtual Logic::Track::ITrackLocation& ForTrack(Data::LocationType location) const = 0;
    virtual const CodeBase::StaticData::LevelLightingData& LevelLighting() const = 0;

    // --- settings and content records ------------------------------------------
    virtual const CodeBase::StaticData::MonetizationSettings& Monetization() const = 0;
    virtual const CodeBase::StaticData::SoundStaticData& SoundData() const = 0;
    virtual const CodeBase::StaticData::UIStaticData& UIData() const = 0;
    virtual const CodeBase::StaticData::PrivacyStaticData& Privacy() const = 0;
    virtual const Localization::LocalizationSettings& LocalizationSettings() const = 0;
    virtual const CodeBase::StaticData::SocialSettings& SocialSettings() const = 0;
    // The coin template of the coin burst (a resource path).
    virtual const std::string& CoinTemplate() const = 0;
    virtual const CodeBase::StaticData::OnlineConfig& OnlineConfig() const = 0;
    virtual const CodeBase::StaticData::CloudServicesConfig& ServicesConfig() const = 0;
    // Null when the build holds no trials catalogue.
    virtual const CodeBase::Trials::TrialsCatalog* TrialsCatalog() const = 0;
    virtual const CodeBase::StaticData::AdStrategyCatalog& AdStrategies() const = 0;
};

} // namespace CodeBase::Services::StaticData
