/*
 * Loads the game's authored records through an asset provider and keeps them in shared pointers,
 * so that most accessors only dereference a member. The constructor fills in default records and
 * registers the readers; Load then replaces the records one by one, with LoadRecord turning a
 * missing or unreadable asset into a fallback. Car models are found through an index into one
 * vector, and the sorted spoiler list points into the shop record, so each pair has to be rebuilt
 * together. Lookups hand out raw pointers into records the service owns. The gift configuration
 * stands apart: it is fetched on request and each distinct result is retained.
 */
#include "core/StaticDataService.h"

#include <algorithm>
#include <stdexcept>

#include "core/NicknameBase.h"
#include "core/RacerNamesData.h"
#include "core/StaticDataReaders.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::StaticData {

using namespace CodeBase::StaticData;
using Infrastructure::AssetManagement::IAssetProvider;

namespace {

constexpr std::string_view LogTag = "Static Data";

std::string ModelName(Data::CarModelId id)
{
    // An id for which ToString gives no name is shown as its number, so the message still tells
    // which one is meant.
    const std::string_view name = ToString(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

} // namespace

// Every record whose accessor dereferences a pointer gets an object here, which is why those
// accessors work before Load. The trials catalogue stays null, as its accessor returns a pointer
// that may be null.
StaticDataService::StaticDataService(IAssetProvider& assetProvider)
    : _assets(assetProvider)
    , _track(std::make_shared<TrackStaticData>())
    , _levelLighting(std::make_shared<LevelLightingData>())
    , _carColors(std::make_shared<CarColorsData>())
    , _monetization(std::make_shared<MonetizationSettings>())
    , _sound(std::make_shared<SoundStaticData>())
    , _ui(std::make_shared<UIStaticData>())
    , _shop(std::make_shared<ShopStaticData>())
    , _privacy(std::make_shared<PrivacyStaticData>())
    , _localization(std::make_shared<Localization::LocalizationSettings>())
    , _social(std::make_shared<CodeBase::StaticData::SocialSettings>())
    , _currencyFx(std::make_shared<CurrencyFxStaticData>())
    , _online(std::make_shared<CodeBase::StaticData::OnlineConfig>())
    , _services(std::make_shared<CloudServicesConfig>())
    , _adStrategies(std::make_shared<AdStrategyCatalog>())
    , _noGifts(std::make_shared<GiftsConfiguration>())
{
    StaticDataReaders::Register(_assets.Database());
}

void StaticDataService::Error(std::string message) const
{
    // The log line comes first because the next statement moves the text away.
    Engine::Log::Error(LogTag, message);
    _loadErrors.push_back(std::move(message));
}

// An optional record that is absent only leaves an information line and gives null. One that
// exists but throws while loading still counts as an error, even though the result is null as
// well.
template <typename TRecord> std::shared_ptr<TRecord> StaticDataService::LoadRecord(std::string_view path, bool optional)
{
    std::shared_ptr<TRecord> record;
    try {
        record = _assets.Load<TRecord>(path);
    } catch (const Engine::AssetError& error) {
        Error(std::string(error.what()) + "; the defaults are used");
        return optional ? nullptr : std::make_shared<TRecord>();
    }
    if (record)
        return record;
    if (optional) {
        Engine::Log::Info(LogTag, std::string(path) + ": not in this build");
        return nullptr;
    }
    Error(std::string(path) + ": missing; the defaults are used");
    return std::make_shared<TRecord>();
}

void StaticDataService::Load()
{
    _loadErrors.clear();

    _track = LoadRecord<TrackStaticData>(TrackStaticDataPath);
    // GetLocations is virtual, so a record type from another reader can supply its own plans.
    // ForTrack searches this stored map and not the record.
    _locations = _track->GetLocations();
    _levelLighting = LoadRecord<LevelLightingData>(LevelLightingDataPath);
    LoadCarModels();
    _carColors = LoadRecord<CarColorsData>(CarColorsDataPath);
    _monetization = LoadRecord<MonetizationSettings>(MonetizationSettingsPath);
    _sound = LoadRecord<SoundStaticData>(SoundStaticDataPath);
    _ui = LoadRecord<UIStaticData>(UIStaticDataPath);
    _shop = LoadRecord<ShopStaticData>(ShopStaticDataPath);
    // Has to follow the shop's load at once: until then the sorted list still points into the
    // previous shop record, which the assignment may have released.
    SortSpoilers();
    _privacy = LoadRecord<PrivacyStaticData>(PrivacyStaticDataPath);
    _localization = LoadRecord<Localization::LocalizationSettings>(LocalizationStaticDataPath);
    _social = LoadRecord<CodeBase::StaticData::SocialSettings>(SocialSettingsPath);
    _currencyFx = LoadRecord<CurrencyFxStaticData>(CoinTemplatePath);
    _online = LoadRecord<CodeBase::StaticData::OnlineConfig>(OnlineConfigPath);
    _services = LoadRecord<CloudServicesConfig>(ServicesConfigPath);
    _trials = LoadRecord<CodeBase::Trials::TrialsCatalog>(TrialsCatalogPath, true);
    _adStrategies = LoadRecord<AdStrategyCatalog>(AdStrategiesPath);
    // Without the table (a trimmed build) every driver gets a generic name.
    const auto racerNames = LoadRecord<RacerNamesData>(RacerNamesPath, true);
    // Both branches yield a new vector, so the loaded record keeps its names. An empty list is
    // passed on as well, which replaces the names of an earlier Load.
    Data::NicknameBase::SetNames(racerNames ? racerNames->Names : std::vector<std::string>{});
}

// Keeps three containers in step: _models holds the records, _modelIndex maps an id to its
// position there, and the local paths has the matching path for the duplicate message.
void StaticDataService::LoadCarModels()
{
    _models.clear();
    _modelIndex.clear();
    std::vector<std::string> paths; // of the kept models, by index
    for (const std::string& path : _assets.ListAll(CarModelsDataPath)) {
        std::shared_ptr<CarModelData> model;
        try {
            model = _assets.Load<CarModelData>(path);
        } catch (const Engine::AssetError& error) {
            Error(std::string(error.what()) + "; the record is left out");
            continue;
        }
        if (!model)
            continue; // another kind of asset
        const auto known = _modelIndex.find(model->CarModel);
        if (known != _modelIndex.end()) {
            Error(path + ": CarModel " + ModelName(model->CarModel) + " is already defined by " + paths[known->second]
                + "; this record is left out");
            continue;
        }
        // The size before the push is the position the model is about to take: 0 for the first one
        // kept, 1 for the next. The id must be read before the pointer is moved on the next line.
        _modelIndex.emplace(model->CarModel, _models.size());
        _models.push_back(std::move(model));
        paths.push_back(path);
    }
    // Every new player starts in this car, so the garage and the race need it.
    if (!_modelIndex.contains(Data::CarModelId::Corsair69))
        Error(std::string(CarModelsDataPath) + ": no record of Corsair69, every player's first car");
}

void StaticDataService::SortSpoilers()
{
    // The list holds addresses of elements of _shop->Spoilers, so it is valid only while that
    // record lives and its vector is not changed.
    _spoilersByUnlockValue.clear();
    for (const SpoilerPartData& spoiler : _shop->Spoilers)
        _spoilersByUnlockValue.push_back(&spoiler);
    // Spoilers that compare equal keep the order of the shop file, which a plain sort would not
    // promise.
    std::stable_sort(_spoilersByUnlockValue.begin(), _spoilersByUnlockValue.end(),
        [](const SpoilerPartData* a, const SpoilerPartData* b) { return *a < *b; });
}

const CarModelData* StaticDataService::ForCarModel(Data::CarModelId modelId) const
{
    const auto found = _modelIndex.find(modelId);
    return found == _modelIndex.end() ? nullptr : _models[found->second].get();
}

std::vector<const CarModelData*> StaticDataService::AllCarModels() const
{
    std::vector<const CarModelData*> all;
    all.reserve(_models.size());
    for (const auto& model : _models)
        all.push_back(model.get());
    return all;
}

// Sorts a new list of pointers at each call and leaves the catalogue alone. With prices 300, 100,
// 100 at positions 0, 1, 2 the result is 1, 2, 0.
std::vector<const CarModelData*> StaticDataService::AllCarModelsByPrice() const
{
    std::vector<const CarModelData*> all = AllCarModels();
    std::stable_sort(
        all.begin(), all.end(), [](const CarModelData* a, const CarModelData* b) { return a->Price < b->Price; });
    return all;
}

std::vector<const CarModelData*> StaticDataService::PurchasingModelsByPrice() const
{
    std::vector<const CarModelData*> sold = AllCarModelsByPrice();
    // Erasing keeps the relative order of the rest, so the list needs no second sort.
    std::erase_if(sold, [](const CarModelData* model) { return model->Gift; });
    return sold;
}

const GiftsConfiguration* StaticDataService::ForGifts() const
{
    try {
        if (auto gifts = _assets.Load<GiftsConfiguration>(GiftsConfigPath)) {
            // Shared pointers compare by address, so a record the database returns again is stored
            // once, while a newly read one is added beside the older ones.
            if (std::find(_fetchedGifts.begin(), _fetchedGifts.end(), gifts) == _fetchedGifts.end())
                _fetchedGifts.push_back(gifts);
            return gifts.get();
        }
        // Logged directly and not through Error, since LoadErrors covers only what Load met.
        Engine::Log::Error(LogTag, std::string(GiftsConfigPath) + ": missing; no gift cars are offered");
    } catch (const Engine::AssetError& error) {
        Engine::Log::Error(LogTag, std::string(error.what()) + "; no gift cars are offered");
    }
    return _noGifts.get();
}

// The first rim with the id wins and later duplicates are never reached. The pointer leads into
// the shop record; an unknown id gives null.
const RimPartData* StaticDataService::ForRims(Data::WheelRimId rimId) const
{
    const auto& rims = _shop->Rims;
    const auto found = std::find_if(rims.begin(), rims.end(), [rimId](const RimPartData& r) { return r.Id == rimId; });
    return found == rims.end() ? nullptr : &*found;
}

const SpoilerPartData* StaticDataService::ForSpoiler(Data::SpoilerId spoilerId) const
{
    const auto& spoilers = _shop->Spoilers;
    const auto found = std::find_if(
        spoilers.begin(), spoilers.end(), [spoilerId](const SpoilerPartData& s) { return s.Id == spoilerId; });
    return found == spoilers.end() ? nullptr : &*found;
}

// Unlike the other lookups this one returns a reference and has no fallback, so an absent location
// throws.
Logic::Track::ITrackLocation& StaticDataService::ForTrack(Data::LocationType location) const
{
    const auto found = _locations.find(location);
    // An entry that holds a null plan is treated like a missing key, as there would be nothing to
    // refer to.
    if (found == _locations.end() || !found->second) {
        const std::string_view name = ToString(location);
        throw std::logic_error("Track Locations Dictionary doesn't have "
            + (name.empty() ? std::to_string(static_cast<int>(location)) : std::string(name)) + " key");
    }
    return *found->second;
}

} // namespace CodeBase::Services::StaticData
