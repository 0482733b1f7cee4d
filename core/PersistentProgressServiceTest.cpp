/*
 * Tests loading, saving and mending of the progress records against the real save service, with
 * preferences kept in memory and a stub in place of the static data. Most tests put a JSON text
 * under the key "progress" or leave it absent, call Load and then look at the record or at the
 * preferences. The mending cases share one parameterized test that compares cars and locations as
 * short strings.
 */
#include "core/PersistentProgressService.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/EngineLogService.h"
#include "core/SaveLoadService.h"
#include "core/StringExtensions.h"
#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace CodeBase::Services::PersistentProgress {
namespace {

using namespace CodeBase::Data;
using CodeBase::StaticData::CarModelData;

// A catalogue of hand-made models; only AllCarModels matters here.
class CatalogueStub final : public StaticData::IStaticDataService {
public:
    // The order of the calls is the catalogue order, which the new-player test relies on.
    void Add(CarModelId id, CodeBase::StaticData::ObtainMethod obtain)
    {
        CarModelData& model = _models.emplace_back();
        model.CarModel = id;
        model.Obtain = obtain;
    }

    int CarModelsCount() const override { return static_cast<int>(_models.size()); }
    const CarModelData* ForCarModel(CarModelId id) const override
    {
        const auto found
            = std::find_if(_models.begin(), _models.end(), [id](const CarModelData& m) { return m.CarModel == id; });
        return found == _models.end() ? nullptr : &*found;
    }
    // Both price lists come back in catalogue order, unsorted; a test that depends on prices would
    // need a fuller stub.
    std::vector<const CarModelData*> PurchasingModelsByPrice() const override { return AllCarModels(); }
    std::vector<const CarModelData*> AllCarModelsByPrice() const override { return AllCarModels(); }
    std::vector<const CarModelData*> AllCarModels() const override
    {
        std::vector<const CarModelData*> all;
        for (const CarModelData& model : _models)
            all.push_back(&model);
        return all;
    }
    const CodeBase::StaticData::GiftsConfiguration* ForGifts() const override { return &_gifts; }
    const CodeBase::StaticData::RimPartData* ForRims(WheelRimId) const override { return nullptr; }
    const CodeBase::StaticData::SpoilerPartData* ForSpoiler(SpoilerId) const override { return nullptr; }
    const CodeBase::StaticData::ShopStaticData& ShopData() const override { return _shop; }
    const std::vector<const CodeBase::StaticData::SpoilerPartData*>& SpoilersByUnlockValue() const override
    {
        return _spoilers;
    }

    // The rest of the static data plays no part here.
    void Load() override { }
    const CodeBase::StaticData::CarColorsData& CarColors() const override { return _colors; }
    const CodeBase::StaticData::TrackPrefab& TrackPrefabs() const override { return _prefabs; }
    // The return type is a reference and there is no track to refer to, so throwing is the only
    // way out.
    Logic::Track::ITrackLocation& ForTrack(LocationType) const override { throw std::logic_error("no tracks"); }
    const CodeBase::StaticData::LevelLightingData& LevelLighting() const override { return _lighting; }
    const CodeBase::StaticData::MonetizationSettings& Monetization() const override { return _monetization; }
    const CodeBase::StaticData::SoundStaticData& SoundData() const override { return _sound; }
    const CodeBase::StaticData::UIStaticData& UIData() const override { return _ui; }
    const CodeBase::StaticData::PrivacyStaticData& Privacy() const override { return _privacy; }
    const Localization::LocalizationSettings& LocalizationSettings() const override { return _localization; }
    const CodeBase::StaticData::SocialSettings& SocialSettings() const override { return _social; }
    const std::string& CoinTemplate() const override { return _coin; }
    const CodeBase::StaticData::OnlineConfig& OnlineConfig() const override { return _online; }
    const CodeBase::StaticData::CloudServicesConfig& ServicesConfig() const override { return _services; }
    const CodeBase::Trials::TrialsCatalog* TrialsCatalog() const override { return nullptr; }
    const CodeBase::StaticData::AdStrategyCatalog& AdStrategies() const override { return _ads; }

private:
    CodeBase::StaticData::CarColorsData _colors;
    CodeBase::StaticData::TrackPrefab _prefabs;
    CodeBase::StaticData::LevelLightingData _lighting;
    CodeBase::StaticData::MonetizationSettings _monetization;
    CodeBase::StaticData::SoundStaticData _sound;
    CodeBase::StaticData::UIStaticData _ui;
    CodeBase::StaticData::PrivacyStaticData _privacy;
    Localization::LocalizationSettings _localization;
    CodeBase::StaticData::SocialSettings _social;
    std::string _coin;
    CodeBase::StaticData::OnlineConfig _online;
    CodeBase::StaticData::CloudServicesConfig _services;
    CodeBase::StaticData::AdStrategyCatalog _ads;
    // A deque keeps its elements in place when one is added at the end, so pointers returned by
    // AllCarModels and ForCarModel stay valid across a later Add. A vector could move them.
    std::deque<CarModelData> _models;
    CodeBase::StaticData::GiftsConfiguration _gifts;
    CodeBase::StaticData::ShopStaticData _shop;
    std::vector<const CodeBase::StaticData::SpoilerPartData*> _spoilers;
};

// The order of the members matters: saveLoad is built from log and prefs, and service keeps
// references to saveLoad and catalogue, so it comes last and is destroyed first.
class PersistentProgressServiceTest : public ::testing::Test {
protected:
    Logging::EngineLogService log;
    Engine::MemoryPreferenceStore prefs;
    SaveLoad::SaveLoadService saveLoad{log, prefs};
    CatalogueStub catalogue;
    PersistentProgressService service{saveLoad, catalogue};
};

// The catalogue is empty here, so the new player owns only Corsair69, which has the number 14.
TEST_F(PersistentProgressServiceTest, FirstRunGivesTheNewPlayerRecordWithoutStoringIt)
{
    service.Load();

    // Comparing the whole text pins the field names and their order as well as the values, so a
    // new or renamed field in the record has to be entered here too.
    EXPECT_EQ(Extensions::ToJson(service.Progress()),
        R"({"LevelId":1,"Scores":0,"BestScores":0,"OwnedItems":{"Rims":[],"Spoilers":[]},"Money":{"Coins":0},)"
        R"("CurrentModelId":14,"PlayerCars":[{"Performance":{"Speed":0,"DriftAngle":0,"Boost":0},"ModelId":14,)"
        R"("ColorId":0,"RimId":0,"SpoilerId":0,"ColorIndex":0,"RimColorIndex":0,"BodyId":0,"Scores":0}],)"
        R"("Location":{"Current":1,"All":[{"Type":1,"Level":1}]},)"
        R"("Stats":{"Wins":0,"Losses":0,"Tricks":0,"WaterFalls":0,"Eliminations":0}})");
    // Load alone must leave the preferences untouched; the key appears with the Save below.
    EXPECT_FALSE(prefs.HasKey("progress"));

    service.Save();
    EXPECT_EQ(prefs.GetString("progress"), Extensions::ToJson(service.Progress()));
}

// The catalogue names Corsair69 third, yet it must come first and only once. Van and Brawler
// follow in their catalogue order, while Zenith, which has a price, and ExoticRed, a gift, stay
// out.
TEST_F(PersistentProgressServiceTest, NewPlayerOwnsTheStartingModelsInCatalogueOrder)
{
    catalogue.Add(CarModelId::Van, CodeBase::StaticData::OwnedFromStart{});
    catalogue.Add(CarModelId::Zenith, CodeBase::StaticData::CoinsPrice{500});
    catalogue.Add(CarModelId::Corsair69, CodeBase::StaticData::OwnedFromStart{});
    catalogue.Add(CarModelId::ExoticRed, CodeBase::StaticData::GiftUnlock{});
    catalogue.Add(CarModelId::Brawler, CodeBase::StaticData::OwnedFromStart{});

    service.Load();

    std::vector<CarModelId> owned;
    for (const CarData& car : service.Progress().PlayerCars)
        owned.push_back(car.ModelId);
    EXPECT_EQ(owned, (std::vector<CarModelId>{CarModelId::Corsair69, CarModelId::Van, CarModelId::Brawler}));
    EXPECT_EQ(service.Progress().GetCurrentCarData().ModelId, CarModelId::Corsair69);
}

// Only the player record is stored. The other two loads find nothing and must give default records
// instead of failing.
TEST_F(PersistentProgressServiceTest, StoredRecordsLoadAndMissingOnesStartEmpty)
{
    prefs.SetString("progress",
        R"({"LevelId":40,"Money":{"Coins":1200},"CurrentModelId":3,)"
        R"("PlayerCars":[{"ModelId":14},{"ModelId":3}],"Location":{"Current":1,"All":[{"Type":1,"Level":40}]}})");
    service.LoadTrialsProgress();
    service.LoadAdProgress();
    service.Load();

    EXPECT_EQ(service.Progress().LevelId, 40);
    EXPECT_EQ(service.Progress().Money.Coins, 1200);
    // Model 3 is Brawler, the second car in the list, so the current car is found by its model and
    // not by its position.
    EXPECT_EQ(service.Progress().GetCurrentCarData().ModelId, CarModelId::Brawler);
    EXPECT_EQ(service.TrialsProgress(), Trials::TrialsProgress{});
    EXPECT_EQ(service.AdProgress().StrategyId, "");
}

TEST_F(PersistentProgressServiceTest, RecordsAreReadOnlyAfterTheirLoad)
{
    EXPECT_THROW(service.Progress(), std::logic_error);
    EXPECT_THROW(service.TrialsProgress(), std::logic_error);
    // Saving reads the record through its accessor first and therefore throws as well, before
    // anything could be written.
    EXPECT_THROW(service.SaveAdProgress(), std::logic_error);
}

// One stored record and what it must look like after Load. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct MendCase {
    const char* name;
    const char* stored;
    const char* expectedCars; // model ids, in order
    int expectedCurrent;
    const char* expectedLocation; // "type:level ..." in order
};

class MendTest : public PersistentProgressServiceTest, public ::testing::WithParamInterface<MendCase> { };

// Writes either the cars or the locations as one line, with a space after each item. That is why
// the expected strings end in a space, as in "14 " or "1:60 2:1 ", and why an empty list gives an
// empty string.
std::string Describe(const PlayerProgress& progress, bool cars)
{
    std::string text;
    if (cars) {
        for (const CarData& car : progress.PlayerCars)
            text += std::to_string(static_cast<int>(car.ModelId)) + " ";
    } else {
        for (const LocationLevel& entry : progress.Location.All)
            text += std::to_string(static_cast<int>(entry.Type)) + ":" + std::to_string(entry.Level) + " ";
    }
    return text;
}

TEST_P(MendTest, LoadMendsWhatARecordCannotBePlayedWith)
{
    const MendCase& c = GetParam();
    prefs.SetString("progress", c.stored);
    Engine::LogCapture capture;

    service.Load();

    const PlayerProgress& progress = service.Progress();
    EXPECT_EQ(Describe(progress, true), c.expectedCars);
    EXPECT_EQ(static_cast<int>(progress.CurrentModelId), c.expectedCurrent);
    EXPECT_EQ(Describe(progress, false), c.expectedLocation);
    // A current model that is not among the cars would make the record unplayable even if both
    // lists matched.
    EXPECT_NO_THROW(service.Progress().GetCurrentCarData());
}

// The first case has model 3 as current but no cars, so both the list and the current model become
// 14. The second shows that Port is added at level 1 and not at the LevelId of 60, the third that
// SkyCity takes the LevelId of 33. The last has no location at all and must come through with its
// list still empty.
INSTANTIATE_TEST_SUITE_P(Records, MendTest,
    ::testing::Values(
        MendCase{"NoCars",
            R"({"LevelId":5,"CurrentModelId":3,"PlayerCars":[],"Location":{"Current":1,"All":[{"Type":1,"Level":5}]}})",
            "14 ", 14, "1:5 "},
        MendCase{"CurrentPortWithoutItsEntry",
            R"({"LevelId":60,"PlayerCars":[{"ModelId":14}],"Location":{"Current":2,"All":[{"Type":1,"Level":60}]}})",
            "14 ", 14, "1:60 2:1 "},
        MendCase{"CurrentSkyCityWithoutEntries",
            R"({"LevelId":33,"PlayerCars":[{"ModelId":14}],"Location":{"Current":1,"All":[]}})", "14 ", 14, "1:33 "},
        MendCase{"UndefinedLocationIsLeftForStartUp", R"({"LevelId":8,"PlayerCars":[{"ModelId":14}]})", "14 ", 14, ""}),
    [](const ::testing::TestParamInfo<MendCase>& info) { return std::string(info.param.name); });

// The text lacks its closing brace and cannot be parsed. The player then starts again at level 1,
// but the old text must survive under "progress.corrupt".
TEST_F(PersistentProgressServiceTest, CorruptProgressStartsAFreshRecordAndKeepsTheOldText)
{
    const std::string broken = "{\"LevelId\":310,\"Money\":{\"Coins\":52000}";
    prefs.SetString("progress", broken);
    Engine::LogCapture capture;

    service.Load();

    EXPECT_EQ(service.Progress().LevelId, 1);
    EXPECT_EQ(prefs.GetString("progress.corrupt"), broken);

    service.Save(); // the fresh record replaces the text, the copy stays
    // Checked again after saving, because a Save that touched the copy would destroy the last
    // trace of the old progress.
    EXPECT_EQ(prefs.GetString("progress.corrupt"), broken);
    EXPECT_NE(prefs.GetString("progress"), broken);
}

} // namespace
} // namespace CodeBase::Services::PersistentProgress
