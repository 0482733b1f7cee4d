/*
 * Runs the service against real JSON files in a temporary folder, read through an actual asset
 * database and provider. The fixture builds that chain with an empty folder; a test writes the
 * files it needs, calls Load and then compares lookups, LoadErrors and captured log lines. A
 * record that a test does not write is therefore a missing one, and its fallback is in play. The
 * last test builds its own chain, because it must register a loader before the service exists.
 */
#include "core/StaticDataService.h"

#include <gtest/gtest.h>

#include "core/AssetProvider.h"
#include "core/testing/TempDataFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::StaticData {
namespace {

using namespace CodeBase::Data;
using CodeBase::StaticData::CarModelData;
using CodeBase::StaticData::SpoilerPartData;

// Puts one model record together, for example {"CarModel": "Van", "Price": 30, "Gift": false}. The
// id is inserted as it is, without escaping, so it must not contain quotes.
std::string ModelJson(std::string_view id, int price, bool gift = false)
{
    return R"({"CarModel": ")" + std::string(id) + R"(", "Price": )" + std::to_string(price) + R"(, "Gift": )"
        + (gift ? "true" : "false") + "}";
}

class StaticDataServiceTest : public ::testing::Test {
protected:
    // Most tests leave records out on purpose; LogCapture still sees the lines.
    StaticDataServiceTest() { Engine::Log::SetStderrEnabled(false); }
    // The switch belongs to Engine::Log and outlives the fixture, so it is turned on again for
    // tests that do not use this class.
    ~StaticDataServiceTest() override { Engine::Log::SetStderrEnabled(true); }

    // The file name matters beyond the path in error messages: its byte order decides the model's
    // place in the catalogue.
    void WriteModel(std::string_view file, std::string_view json) const
    {
        folder.Write("StaticData/CarModels/" + std::string(file) + ".json", json);
    }

    // The order of these four members is needed: each is built from the one above it, and
    // destruction runs in reverse, so the service goes before the provider it refers to.
    Testing::TempDataFolder folder;
    Engine::AssetDatabase database{folder.Root()};
    Infrastructure::AssetManagement::AssetProvider assets{database};
    StaticDataService service{assets};
};

TEST_F(StaticDataServiceTest, PriceOrderingsAreStableAndGiftCarsAreNotForSale)
{
    // The catalogue follows the files' byte order, not the ids: here the ids
    // run backwards. Many models share each price, enough that an unstable
    // sort would reorder them.
    for (int i = 0; i < 43; ++i) {
        // Runs from 42 down to 0, so file m00 holds the highest id and m42 the lowest.
        const auto id = static_cast<CarModelId>(42 - i);
        // The padding to two digits makes byte order equal to numeric order; without it m10 would
        // come before m2.
        const std::string file = (i < 10 ? "m0" : "m") + std::to_string(i);
        // Prices cycle through 100, 200 and 300. Gift cars are the files 0, 5, 10 and so on to 40,
        // which makes 9 of the 43 and leaves 34 for sale.
        WriteModel(file, ModelJson(ToString(id), 100 * (1 + i % 3), i % 5 == 0));
    }
    service.Load();

    ASSERT_EQ(service.CarModelsCount(), 43);
    const auto catalogue = service.AllCarModels();
    EXPECT_EQ(catalogue.front()->CarModel, CarModelId::Sylph13);
    EXPECT_EQ(catalogue.back()->CarModel, CarModelId::StallionOld);
    auto position = [&catalogue](const CarModelData* model) {
        return std::find(catalogue.begin(), catalogue.end(), model) - catalogue.begin();
    };
    // Comparing neighbours is enough, as both orders are transitive. An ASSERT that fails returns
    // from this lambda only, so the test itself goes on to its next check.
    auto expectStablePriceOrder = [&position](const std::vector<const CarModelData*>& sorted) {
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            ASSERT_LE(sorted[i - 1]->Price, sorted[i]->Price);
            if (sorted[i - 1]->Price == sorted[i]->Price) {
                ASSERT_LT(position(sorted[i - 1]), position(sorted[i])) << "equal prices left catalogue order";
            }
        }
    };

    const auto all = service.AllCarModelsByPrice();
    EXPECT_EQ(all.size(), 43u);
    expectStablePriceOrder(all);
    const auto sold = service.PurchasingModelsByPrice();
    EXPECT_EQ(sold.size(), 34u); // every fifth file is a gift car
    expectStablePriceOrder(sold);
    EXPECT_TRUE(std::none_of(sold.begin(), sold.end(), [](const CarModelData* m) { return m->Gift; }));
    // This model is in file m00: its price is 100 * (1 + 0) and, 0 being a multiple of 5, it is a
    // gift.
    EXPECT_EQ(service.ForCarModel(CarModelId::Sylph13)->Price, 100);
    EXPECT_TRUE(service.ForCarModel(CarModelId::Sylph13)->Gift);
}

TEST_F(StaticDataServiceTest, DuplicateModelIdIsAnErrorNamingBothRecordsAndTheFirstStays)
{
    // The names are chosen so that their byte order is the order of reading, which settles which
    // of the two Corsair69 records counts as the first.
    WriteModel("first", ModelJson("Corsair69", 10));
    WriteModel("second", ModelJson("Corsair69", 20));
    WriteModel("third", ModelJson("Van", 30));
    // Must exist before Load, as it is there to collect the lines written from here on.
    Engine::LogCapture log;
    service.Load();

    EXPECT_EQ(service.CarModelsCount(), 2);
    EXPECT_EQ(service.ForCarModel(CarModelId::Corsair69)->Price, 10);
    const std::string expected = "StaticData/CarModels/second: CarModel Corsair69 is already defined by "
                                 "StaticData/CarModels/first; this record is left out";
    EXPECT_TRUE(log.Contains(expected)) << log.Text();
    // The same text is looked for in LoadErrors, because Error sends each message both to the log
    // and to that list.
    EXPECT_NE(
        std::find(service.LoadErrors().begin(), service.LoadErrors().end(), expected), service.LoadErrors().end());
}

TEST_F(StaticDataServiceTest, ModelRecordsWithoutAUsableIdAreLeftOutNamingTheRecord)
{
    // The text stops after the colon, so parsing fails before any field can be looked at.
    WriteModel("broken", "{ \"CarModel\": ");
    WriteModel("nameless", R"({"Price": 5})");
    WriteModel("stranger", R"({"CarModel": "Hovercraft"})");
    // One past the last id: the ordering test above loads models for all the numbers from 0 to 42.
    WriteModel("number", R"({"CarModel": 43})");
    WriteModel("good", R"({"CarModel": 14})"); // enums may be written as their number
    Engine::LogCapture log;
    service.Load();

    EXPECT_EQ(service.CarModelsCount(), 1);
    // Finding the car by name shows that the number 14 was taken as Corsair69. The four other
    // files leave no entry, hence the count of 1.
    EXPECT_NE(service.ForCarModel(CarModelId::Corsair69), nullptr);
    EXPECT_TRUE(log.Contains("StaticData/CarModels/broken: the text is not valid JSON")) << log.Text();
    EXPECT_TRUE(log.Contains("StaticData/CarModels/nameless: CarModel: missing")) << log.Text();
    EXPECT_TRUE(log.Contains("StaticData/CarModels/stranger: CarModel: not a car model id ('Hovercraft'"))
        << log.Text();
    EXPECT_TRUE(log.Contains("StaticData/CarModels/number: CarModel: not a car model id (43")) << log.Text();
}

// The 15 errors are the 14 records that Load requests without the optional flag plus the missing
// Corsair69. The trials catalogue and the racer names are optional, so their absence is not
// counted.
TEST_F(StaticDataServiceTest, MissingRecordsFallBackToTheirDefaultsAndAreReported)
{
    Engine::LogCapture log;
    service.Load();

    // Every single record of Load except the optional trials catalogue, and
    // the catalogue's missing first car.
    EXPECT_EQ(service.LoadErrors().size(), 15u);
    EXPECT_TRUE(log.Contains("StaticData/CarModels: no record of Corsair69, every player's first car"));
    EXPECT_TRUE(log.Contains("StaticData/Online/OnlineConfig: missing; the defaults are used"));
    EXPECT_TRUE(log.Contains("StaticData/Social/Social Settings: missing; the defaults are used"));
    EXPECT_EQ(service.OnlineConfig().QuickMatchPools.size(), 2u);
    EXPECT_FALSE(service.OnlineConfig().Enabled);
    EXPECT_EQ(service.ServicesConfig().EnvironmentName, "development");
    EXPECT_EQ(service.LocalizationSettings().Languages.All.size(), 13u);
    EXPECT_EQ(service.TrialsCatalog(), nullptr);
    EXPECT_EQ(service.CarModelsCount(), 0);
    EXPECT_TRUE(service.SpoilersByUnlockValue().empty());

    // Nothing was fetched for gifts during Load, so this call is what writes the gift line checked
    // below.
    const auto* gifts = service.ForGifts();
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->PercentPerLevel, 10);
    EXPECT_TRUE(gifts->Gifts.empty());
    EXPECT_TRUE(log.Contains("StaticData/Gifts/Default: missing; no gift cars are offered"));
}

TEST_F(StaticDataServiceTest, GiftConfigurationIsReadWhenAskedForNotAtLoad)
{
    service.Load();
    // Written after Load on purpose: a configuration read during Load would not have these values.
    folder.Write("StaticData/Gifts/Default.json", R"({"PercentPerLevel": 25, "Gifts": ["Van", "Zenith"]})");

    const auto* gifts = service.ForGifts();
    EXPECT_EQ(gifts->PercentPerLevel, 25);
    // The file does not mention this field, so it keeps the default of the record.
    EXPECT_EQ(gifts->ExtraPercent, 30);
    EXPECT_EQ(gifts->Gifts, (std::vector{CarModelId::Van, CarModelId::Zenith}));
}

// The gift screen keeps the configuration it was given while the service
// fetches it again for others.
TEST_F(StaticDataServiceTest, GiftConfigurationsHandedOutStayValidAcrossFetches)
{
    service.Load();
    // Both calls find no file and return the one fallback object, hence equal pointers.
    const auto* missing = service.ForGifts();
    const auto* missingAgain = service.ForGifts();
    EXPECT_EQ(missing, missingAgain);
    EXPECT_EQ(missing->PercentPerLevel, 10);

    folder.Write("StaticData/Gifts/Default.json", R"({"PercentPerLevel": 25})");
    const auto* authored = service.ForGifts();
    EXPECT_EQ(authored->PercentPerLevel, 25);
    // Makes the database forget the record it has read, so the next fetch sees the changed file
    // and produces a second, separate record.
    database.ClearCache();
    folder.Write("StaticData/Gifts/Default.json", R"({"PercentPerLevel": 40})");
    EXPECT_EQ(service.ForGifts()->PercentPerLevel, 40);
    // The older pointer is still readable because the service holds on to each distinct
    // configuration it has handed out.
    EXPECT_EQ(authored->PercentPerLevel, 25);
    EXPECT_EQ(missing->PercentPerLevel, 10);
}

TEST_F(StaticDataServiceTest, ShopLookupsTakeTheFirstRecordAndSpoilersSortStably)
{
    folder.Write("StaticData/Shop/ShopStaticData.json", R"({
        "Rims": [{"Id": "Shop1", "UnlockValue": 700}, {"Id": "Shop1", "UnlockValue": 900}, {"Id": "Default"}],
        "Spoilers": [
            {"Id": "Shop3", "UnlockValue": 1000}, {"Id": "Shop1", "UnlockValue": 500},
            {"Id": "Stock", "UnlockValue": 0}, {"Id": "Shop2", "UnlockValue": 500}, {"Id": "Shop0", "UnlockValue": 1000}
        ]})");
    service.Load();

    // Two rims share this id, with 700 and 900; the earlier record is the one found.
    EXPECT_EQ(service.ForRims(WheelRimId::Shop1)->UnlockValue, 700);
    EXPECT_EQ(service.ForRims(WheelRimId::None), nullptr);
    EXPECT_EQ(service.ForSpoiler(SpoilerId::Shop2)->UnlockValue, 500);
    EXPECT_EQ(service.ForSpoiler(SpoilerId::Undefined), nullptr);
    std::vector<SpoilerId> order;
    for (const SpoilerPartData* spoiler : service.SpoilersByUnlockValue())
        order.push_back(spoiler->Id);
    // Shop3 comes before Shop0 at 1000 although its id is higher, so ties follow the file and not
    // the id. Shop1 and Shop2 show the same at 500.
    EXPECT_EQ(
        order, (std::vector{SpoilerId::Stock, SpoilerId::Shop1, SpoilerId::Shop2, SpoilerId::Shop3, SpoilerId::Shop0}));
}

TEST_F(StaticDataServiceTest, ForTrackOfALocationWithoutPlanNamesTheLocation)
{
    folder.Write("StaticData/World/TrackStaticData.json", R"({"Prefabs": {"Coin": "Track/Coin"}})");
    service.Load();

    EXPECT_EQ(service.TrackPrefabs().Coin, "Track/Coin");
    try {
        // The track record was read, as the prefab above proves, yet it brings no plans, so every
        // location is a missing key.
        service.ForTrack(LocationType::Undefined);
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Track Locations Dictionary doesn't have Undefined key");
    }
    EXPECT_THROW(service.ForTrack(LocationType::SkyCity), std::logic_error);
}

// The track subsystem reads its plans with its own reader of the record; the
// service then serves them.
class OneTrackPlan final : public Logic::Track::ITrackLocation {
public:
    std::vector<std::string> ConfigurationFor(int) override { return {"Start", "Finish"}; }
    // The one answer the test compares; the other overrides only make the class complete.
    std::string Environment() override { return "Scenery"; }
    float MaxSpeedBoost() override { return 0.8f; }
    bool RivalSlowdownAllowed() override { return true; }
    bool SpeedDifficultyApplied() override { return true; }
    float PerformanceMultiplier() override { return 1.0f; }
    float RoadWithFor(int) override { return 20.0f; }
    bool IsRoadWidthAppliedFor(int) override { return true; }
    int EnvironmentLevelFor(int level) override { return level; }
    bool IsPlatformBonus(int) override { return false; }
    bool IsBonus(int) override { return false; }
    bool IsRequiredCoinsFor(int) override { return false; }
    bool IsRequiredCheckpointsFor(int) override { return false; }
    bool IsRequiredBordersFor(int) override { return false; }
    int DriversNumberFor(int) override { return 1; }
};

// Each call makes a new plan. The service keeps the map it got during Load, and that map keeps the
// plan alive.
class TrackDataWithPlan final : public CodeBase::StaticData::TrackStaticData {
public:
    LocationMap GetLocations() const override { return {{LocationType::SkyCity, std::make_shared<OneTrackPlan>()}}; }
};

TEST(StaticDataServiceTrackTest, ARicherTrackReaderRegisteredFirstServesThePlans)
{
    Testing::TempDataFolder folder;
    // The loader below ignores the text; the file is there so that the database has an asset to
    // pass to it.
    folder.Write("StaticData/World/TrackStaticData.json", "{}");
    Engine::AssetDatabase database(folder.Root());
    // Has to come before the service is constructed: its constructor registers the standard
    // readers, and a loader that is already present is kept.
    database.RegisterLoader<CodeBase::StaticData::TrackStaticData>(
        {".json"}, [](const Engine::AssetFile&) { return std::make_shared<TrackDataWithPlan>(); });
    Infrastructure::AssetManagement::AssetProvider assets(database);
    StaticDataService service(assets);
    service.Load();

    EXPECT_EQ(service.ForTrack(LocationType::SkyCity).Environment(), "Scenery");
    EXPECT_THROW(service.ForTrack(LocationType::Port), std::logic_error);
}

} // namespace
} // namespace CodeBase::Services::StaticData
