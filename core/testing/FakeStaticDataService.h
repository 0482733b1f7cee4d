/*
 * Answers the static data interface straight from public members that a test fills in, so Load()
 * has nothing to do. Lookups by id scan for the first match and give null when there is none,
 * while ForTrack throws. The car lists build on one another: AllCarModels feeds
 * AllCarModelsByPrice, which feeds PurchasingModelsByPrice. Results point into the members, so
 * later edits to a record show through them, and removing a record leaves its pointers dangling.
 */
#pragma once

// An in-memory static data service for tests: every record is a public
// member to fill in before use; no files are read. Models keep the order in
// which they were added (the catalogue order).

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/IStaticDataService.h"

namespace CodeBase::Testing {

class FakeStaticDataService final : public CodeBase::Services::StaticData::IStaticDataService {
public:
    // A deque, because growing it at the end leaves references to earlier elements valid: the
    // record returned by one AddModel call can still be filled in after the next call.
    std::deque<StaticData::CarModelData> Models;
    StaticData::GiftsConfiguration Gifts;
    StaticData::ShopStaticData Shop;
    StaticData::CarColorsData Colors;
    StaticData::TrackPrefab Prefabs;
    std::map<Data::LocationType, std::shared_ptr<Logic::Track::ITrackLocation>> Locations;
    StaticData::LevelLightingData Lighting;
    StaticData::MonetizationSettings MonetizationRecord;
    StaticData::SoundStaticData Sound;
    StaticData::UIStaticData UI;
    StaticData::PrivacyStaticData PrivacyRecord;
    CodeBase::Services::Localization::LocalizationSettings LocalizationRecord;
    StaticData::SocialSettings Social;
    std::string Coin;
    StaticData::OnlineConfig Online;
    StaticData::CloudServicesConfig CloudServices;
    std::unique_ptr<CodeBase::Trials::TrialsCatalog> TrialsRecord; // null: no trials
    StaticData::AdStrategyCatalog Ads;

    // Appends a record with nothing but its id set and returns it for the caller to fill in. A
    // repeated id is not refused: CarModelsCount counts both records, while ForCarModel finds the
    // earlier one.
    StaticData::CarModelData& AddModel(Data::CarModelId id)
    {
        StaticData::CarModelData& model = Models.emplace_back();
        model.CarModel = id;
        return model;
    }

    void Load() override { }

    int CarModelsCount() const override { return static_cast<int>(Models.size()); }
    const StaticData::CarModelData* ForCarModel(Data::CarModelId id) const override
    {
        const auto found = std::find_if(
            Models.begin(), Models.end(), [id](const StaticData::CarModelData& m) { return m.CarModel == id; });
        return found == Models.end() ? nullptr : &*found;
    }
    std::vector<const StaticData::CarModelData*> AllCarModels() const override
    {
        std::vector<const StaticData::CarModelData*> all;
        for (const auto& model : Models)
            all.push_back(&model);
        return all;
    }
    std::vector<const StaticData::CarModelData*> AllCarModelsByPrice() const override
    {
        auto all = AllCarModels();
        // Stable, so models of equal price keep their catalogue order: prices 300, 100, 100 come
        // out as the second, third and first model.
        std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->Price < b->Price; });
        return all;
    }
    std::vector<const StaticData::CarModelData*> PurchasingModelsByPrice() const override
    {
        auto sold = AllCarModelsByPrice();
        // Removes pointers from the local list only; Models keeps its gift cars, and the remaining
        // ones stay in price order.
        std::erase_if(sold, [](auto* model) { return model->Gift; });
        return sold;
    }
    const StaticData::GiftsConfiguration* ForGifts() const override { return &Gifts; }
    const StaticData::RimPartData* ForRims(Data::WheelRimId id) const override
    {
        const auto found = std::find_if(
            Shop.Rims.begin(), Shop.Rims.end(), [id](const StaticData::RimPartData& r) { return r.Id == id; });
        return found == Shop.Rims.end() ? nullptr : &*found;
    }
    const StaticData::SpoilerPartData* ForSpoiler(Data::SpoilerId id) const override
    {
        const auto found = std::find_if(Shop.Spoilers.begin(), Shop.Spoilers.end(),
            [id](const StaticData::SpoilerPartData& s) { return s.Id == id; });
        return found == Shop.Spoilers.end() ? nullptr : &*found;
    }
    const StaticData::ShopStaticData& ShopData() const override { return Shop; }
    // Refills one shared list on each call, because a test may have changed Shop.Spoilers since
    // the last one. The return type is a reference, so the list has to outlive the call, and a
    // second call rewrites the list that an earlier caller still holds.
    const std::vector<const StaticData::SpoilerPartData*>& SpoilersByUnlockValue() const override
    {
        _spoilers.clear();
        for (const auto& spoiler : Shop.Spoilers)
            _spoilers.push_back(&spoiler);
        // The order comes from the record's own operator<, applied to the pointed-to records and
        // not to the addresses; ties keep their shop order.
        std::stable_sort(_spoilers.begin(), _spoilers.end(), [](auto* a, auto* b) { return *a < *b; });
        return _spoilers;
    }
    const StaticData::CarColorsData& CarColors() const override { return Colors; }
    const StaticData::TrackPrefab& TrackPrefabs() const override { return Prefabs; }
    Logic::Track::ITrackLocation& ForTrack(Data::LocationType location) const override
    {
        const auto found = Locations.find(location);
        // A key that holds a null pointer counts as missing, since the result is a reference and
        // needs a real object behind it.
        if (found == Locations.end() || !found->second)
            throw std::logic_error(
                "Track Locations Dictionary doesn't have " + std::string(ToString(location)) + " key");
        return *found->second;
    }
    const StaticData::LevelLightingData& LevelLighting() const override { return Lighting; }
    const StaticData::MonetizationSettings& Monetization() const override { return MonetizationRecord; }
    const StaticData::SoundStaticData& SoundData() const override { return Sound; }
    const StaticData::UIStaticData& UIData() const override { return UI; }
    const StaticData::PrivacyStaticData& Privacy() const override { return PrivacyRecord; }
    const CodeBase::Services::Localization::LocalizationSettings& LocalizationSettings() const override
    {
        return LocalizationRecord;
    }
    const StaticData::SocialSettings& SocialSettings() const override { return Social; }
    const std::string& CoinTemplate() const override { return Coin; }
    const StaticData::OnlineConfig& OnlineConfig() const override { return Online; }
    const StaticData::CloudServicesConfig& ServicesConfig() const override { return CloudServices; }
    const CodeBase::Trials::TrialsCatalog* TrialsCatalog() const override { return TrialsRecord.get(); }
    const StaticData::AdStrategyCatalog& AdStrategies() const override { return Ads; }

private:
    // Mutable because the const SpoilersByUnlockValue refills it. Its pointers lead into
    // Shop.Spoilers, so they hold only while those elements stay in place.
    mutable std::vector<const StaticData::SpoilerPartData*> _spoilers;
};

} // namespace CodeBase::Testing
