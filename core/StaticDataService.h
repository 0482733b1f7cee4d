#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CurrencyFxStaticData.h"
#include "core/IAssetProvider.h"
#include "core/IStaticDataService.h"
#include "core/TrackStaticData.h"

namespace CodeBase::Services::StaticData {

// The authored records, read once from their resource paths under
// "StaticData/" (files: the path + ".json").
//
//     StaticDataService staticData(assetProvider);
//     staticData.Load();
//     const CarModelData* starter = staticData.ForCarModel(CarModelId::Corsair69);
//
// Load reads, in this order: the track data, the level lighting, every car
// model under CarModelsDataPath, the car colours, the monetisation settings,
// the sound, the UI data, the shop, privacy, the localisation settings, the
// social settings, the coin burst's template, the online configuration, the
// cloud services, the trials catalogue, the ad strategies and the racer
// names (handed to NicknameBase, which the drivers draw from). The gift
// configuration is read by every ForGifts call instead.
//
// The catalogue order is the order of the model files' paths (byte order);
// it orders AllCarModels and breaks ties of the price orderings.
//
// Bad data never stops the game. Each of these is logged as an error under
// the tag "Static Data", collected in LoadErrors, and met with a fallback:
//   - a record file missing or unreadable: the record's defaults are used
//     (the trials catalogue and the racer names may be absent: TrialsCatalog
//     is then null, and every driver gets a generic name);
//   - a car model file that cannot be read or has no valid id: left out;
//   - two model files with the same id: the second is left out, both paths
//     are named;
//   - no record of Corsair69, every player's first car.
// A field that cannot be read keeps its default and is logged as a warning
// (see StaticDataReaders).
class StaticDataService final : public IStaticDataService {
public:
    static constexpr std::string_view TrackStaticDataPath = "StaticData/World/TrackStaticData";
    static constexpr std::string_view LevelLightingDataPath = "StaticData/World/LevelLightingData";
    static constexpr std::string_view CarModelsDataPath = "StaticData/CarModels";
    static constexpr std::string_view CarColorsDataPath = "StaticData/CarColorData";
    static constexpr std::string_view MonetizationSettingsPath = "StaticData/Monetization/Settings";
    static constexpr std::string_view SoundStaticDataPath = "StaticData/Sound/SoundStaticData";
    static constexpr std::string_view UIStaticDataPath = "StaticData/UI/UIStaticData";
    static constexpr std::string_view ShopStaticDataPath = "StaticData/Shop/ShopStaticData";
    static constexpr std::string_view PrivacyStaticDataPath = "StaticData/Privacy/Settings";
    static constexpr std::string_view LocalizationStaticDataPath = "StaticData/Localization/LocalizationSettings";
    static constexpr std::string_view SocialSettingsPath = "StaticData/Social/Social Settings"; // the blank is authored
    static constexpr std::string_view CoinTemplatePath = "StaticData/UI/CurrencyFxStaticData";
    static constexpr std::string_view OnlineConfigPath = "StaticData/Online/OnlineConfig";
    static constexpr std::string_view ServicesConfigPath = "StaticData/Services/CloudServicesConfig";
    static constexpr std::string_view TrialsCatalogPath = "StaticData/Trials/TrialsCatalog";
    static constexpr std::string_view AdStrategiesPath = "StaticData/Ads/AdStrategyCatalog";
    static constexpr std::string_view GiftsConfigPath = "StaticData/Gifts/Default";
    static constexpr std::string_view RacerNamesPath = "StaticData/Racers/RacerNames";

    // Registers the record readers on the provider's database (those a
    // subsystem registered first are kept). The provider must outlive the
    // service. Until Load every record reads as its defaults.
    explicit StaticDataService(Infrastructure::AssetManagement::IAssetProvider& assetProvider);

    // Reads every record afresh (a second call replaces them all).
    void Load() override;
    // The errors of the last Load, in the order met; empty for sound data.
    const std::vector<std::string>& LoadErrors() const { return _loadErrors; }

    int CarModelsCount() const override { return static_cast<int>(_models.size()); }
    const CodeBase::StaticData::CarModelData* ForCarModel(Data::CarModelId modelId) const override;
    std::vector<const CodeBase::StaticData::CarModelData*> PurchasingModelsByPrice() const override;
    std::vector<const CodeBase::StaticData::CarModelData*> AllCarModelsByPrice() const override;
    std::vector<const CodeBase::StaticData::CarModelData*> AllCarModels() const override;
    const CodeBase::StaticData::GiftsConfiguration* ForGifts() const override;
    const CodeBase::StaticData::RimPartData* ForRims(Data::WheelRimId rimId) const override;
    const CodeBase::StaticData::SpoilerPartData* ForSpoiler(Data::SpoilerId spoilerId) const override;
    const CodeBase::StaticData::ShopStaticData& ShopData() const override { return *_shop; }
    const std::vector<const CodeBase::StaticData::SpoilerPartData*>& SpoilersByUnlockValue() const override
    {
        return _spoilersByUnlockValue;
    }
    const CodeBase::StaticData::CarColorsData& CarColors() const override { return *_carColors; }

    const CodeBase::StaticData::TrackPrefab& TrackPrefabs() const override { return _track->Prefabs; }
    Logic::Track::ITrackLocation& ForTrack(Data::LocationType location) const override;
    const CodeBase::StaticData::LevelLightingData& LevelLighting() const override { return *_levelLighting; }

    const CodeBase::StaticData::MonetizationSettings& Monetization() const override { return *_monetization; }
    const CodeBase::StaticData::SoundStaticData& SoundData() const override { return *_sound; }
    const CodeBase::StaticData::UIStaticData& UIData() const override { return *_ui; }
    const CodeBase::StaticData::PrivacyStaticData& Privacy() const override { return *_privacy; }
    const Localization::LocalizationSettings& LocalizationSettings() const override { return *_localization; }
    const CodeBase::StaticData::SocialSettings& SocialSettings() const override { return *_social; }
    const std::string& CoinTemplate() const override { return _currencyFx->CoinPrefab; }
    const CodeBase::StaticData::OnlineConfig& OnlineConfig() const override { return *_online; }
    const CodeBase::StaticData::CloudServicesConfig& ServicesConfig() const override { return *_services; }
    const CodeBase::Trials::TrialsCatalog* TrialsCatalog() const override { return _trials.get(); }
    const CodeBase::StaticData::AdStrategyCatalog& AdStrategies() const override { return *_adStrategies; }

private:
    // The record at the path, or (logged) its defaults when it is missing or
    // broken; with `optional`, null when it is missing.
    template <typename TRecord> std::shared_ptr<TRecord> LoadRecord(std::string_view path, bool optional = false);
    void LoadCarModels();
    void SortSpoilers();
    void Error(std::string message) const;

    Infrastructure::AssetManagement::IAssetProvider& _assets;
    mutable std::vector<std::string> _loadErrors;

    std::shared_ptr<CodeBase::StaticData::TrackStaticData> _track;
    CodeBase::StaticData::TrackStaticData::LocationMap _locations;
    std::shared_ptr<CodeBase::StaticData::LevelLightingData> _levelLighting;
    std::vector<std::shared_ptr<CodeBase::StaticData::CarModelData>> _models; // catalogue order
    std::map<Data::CarModelId, std::size_t> _modelIndex;
    std::shared_ptr<CodeBase::StaticData::CarColorsData> _carColors;
    std::shared_ptr<CodeBase::StaticData::MonetizationSettings> _monetization;
    std::shared_ptr<CodeBase::StaticData::SoundStaticData> _sound;
    std::shared_ptr<CodeBase::StaticData::UIStaticData> _ui;
    std::shared_ptr<CodeBase::StaticData::ShopStaticData> _shop;
    std::vector<const CodeBase::StaticData::SpoilerPartData*> _spoilersByUnlockValue;
    std::shared_ptr<CodeBase::StaticData::PrivacyStaticData> _privacy;
    std::shared_ptr<Localization::LocalizationSettings> _localization;
    std::shared_ptr<CodeBase::StaticData::SocialSettings> _social;
    std::shared_ptr<CodeBase::StaticData::CurrencyFxStaticData> _currencyFx;
    std::shared_ptr<CodeBase::StaticData::OnlineConfig> _online;
    std::shared_ptr<CodeBase::StaticData::CloudServicesConfig> _services;
    std::shared_ptr<CodeBase::Trials::TrialsCatalog> _trials;
    std::shared_ptr<CodeBase::StaticData::AdStrategyCatalog> _adStrategies;
    // Every gift configuration handed out stays alive with the service, as
    // its callers keep the pointer: the one for a missing or broken file,
    // and each distinct record the asset database gave.
    std::shared_ptr<CodeBase::StaticData::GiftsConfiguration> _noGifts;
    mutable std::vector<std::shared_ptr<CodeBase::StaticData::GiftsConfiguration>> _fetchedGifts;
};

} // namespace CodeBase::Services::StaticData
